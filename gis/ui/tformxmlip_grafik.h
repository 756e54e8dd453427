#pragma once

// The exchange with a graphics system for the open contract ("Client"): the
// document to send, the answer and the processing log, the status line with
// its progress bar, and the buttons "Verbindung aufbauen", "Abbrechen" and
// "OK". The answer goes into the open contract's datasets and is saved or
// dropped with the contract in the entry window.

#include "gis/tcp/tgrafikverbindung.h"
#include "gis/tcp/txmlip_grafik.h"
#include "widgets/forms/ui/tform_std.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TFormXMLIP_Grafik : public TForm_Std
{
    Q_OBJECT
public:
    TFormXMLIP_Grafik(QWidget *owner, TGrafik_Vertrag vertrag, TGrafikverbindung::Einstellungen einstellungen);
    ~TFormXMLIP_Grafik() override;

    QPlainTextEdit *MemoDatei;
    QPlainTextEdit *MemoAntwort;
    QPlainTextEdit *MemoError;
    QLabel *LabelStatus;
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1;
    QPushButton *BtnCancel;
    QPushButton *BitBtn2;
    // what the exchange does, in plain words; the documents and the log
    // show under "Details"
    QLabel *LabelErklaerung;
    QWidget *PanelDetails;
    QPushButton *BtnDetails;

    TGrafikverbindung &Verbindung() { return *m_verbindung; }
    TXMLIP_Grafik &Dokumente() { return *m_xml; }

    // What MemoAntwort shows of the answer: all of it up to 1 MB, of a
    // longer one the lines of its first MB and its size.
    static QString Antwort_Zum_Anzeigen(const QByteArray &antwort);

    void FormShow() override;
    void BitBtn1Click();
    void BtnCancelClick();
    // "Verbindungsaufbau fehlgeschlagen!" with the server, the port and
    // what to check.
    QString Meldung_Fehlgeschlagen() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    std::unique_ptr<TXMLIP_Grafik> m_xml;
    std::unique_ptr<TGrafikverbindung> m_verbindung;
    QByteArray m_dokument;
};
