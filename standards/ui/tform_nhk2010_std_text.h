#pragma once

#include "standards/nhk2010_standardform.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QTimer;
class TQZBitBtn;
class TStandardband;

namespace qz {
struct Dienste;
}

// The NHK 2010 equipment-standard form "Ausstattungsstandard (AS)": twelve
// building-part rows (collapsible bands in a scroll area) by five standard
// levels. The grid's rules and the storing are TNHK2010_Standardform's;
// the form shows its state and passes the user's actions on. With OK the
// caller reads the five level sums from Gewicht_Stufe.
class TForm_NHK2010_Std_Text : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The form of the current building's NHK 2010 record (kind
    // TDM_NHK2010.ID_Gebaeudeart).
    explicit TForm_NHK2010_Std_Text(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK2010_Std_Text() override;

    std::array<double, qz::standards::kStufen> Gewicht_Stufe {};

    void FormShow() override;
    void done(int r) override;

    qz::standards::TNHK2010_Standardform &Logik() { return *m_logik; }
    // the grid shown anew from the logic's state
    void Aktualisieren();

    // --- components (names as the form's own table) --------------------------------------
    QScrollArea *JvScrollMax1 = nullptr;
    QWidget *Rasterseite = nullptr;
    std::array<TStandardband *, qz::standards::kZeilen> JvSMB {};
    std::array<QLineEdit *, qz::standards::kZeilen> Gewichtsfelder {};
    std::array<QLabel *, qz::standards::kZeilen> SWRL_Label {};
    std::array<std::array<QPlainTextEdit *, qz::standards::kStufen>, qz::standards::kZeilen> Memos {};
    std::array<std::array<QLineEdit *, qz::standards::kStufen>, qz::standards::kZeilen> Anteilsfelder {};
    std::array<QLabel *, qz::standards::kStufen> Ueberschrift {};
    std::array<QLabel *, qz::standards::kStufen> Stufensumme {};
    QLabel *Label104 = nullptr;
    QLabel *Gewicht_Ueberschrift = nullptr;
    QLabel *ImageSWRL_TH = nullptr;
    TQZBitBtn *btnQZWerte = nullptr;
    TQZBitBtn *QZBitBtn1 = nullptr;
    QMenu *PopupMenuProzente = nullptr;
    QAction *ActionIndividuelleWerteSpeichern = nullptr;
    QAction *ActionIndividuelleWerteLaden = nullptr;
    QAction *ActionQZWerte = nullptr;
    QTimer *TimerFaerbeEdit = nullptr;

protected:
    // The condominium variant: its own target and help context.
    TForm_NHK2010_Std_Text(qz::Dienste &dienste, std::unique_ptr<qz::standards::TStandard_Ziel> ziel, int hilfekontext,
                           QWidget *owner);
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    // Heading and logo of the weight column (the condominium form keeps its
    // designed heading).
    virtual void Zeige_Waegungslogo();

private:
    void Aufbauen();
    void Check_Edit();
    void Baender_Einklappen();
    bool Finde_Anteil(QObject *o, int &zeile, int &stufe) const;

    std::unique_ptr<qz::standards::TStandard_Ziel> m_ziel;
    std::unique_ptr<qz::standards::TNHK2010_Standardform> m_logik;
};

// The condominium variant (building kind 4); it stores into the contract's
// condominium record.
class TForm_NHK2010_Std_Text_WTE : public TForm_NHK2010_Std_Text
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Std_Text_WTE(qz::Dienste &dienste, QWidget *owner = nullptr);

protected:
    void Zeige_Waegungslogo() override { }
};
