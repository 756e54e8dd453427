#pragma once

#include "core/feldlogikdienste_grundstueck.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QUrl>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TDM_Datenbanken;
namespace qz::data {
class DBTableView;
}

// "mit Vertrag verknüpfte Fotos etc.": the photos, documents and web
// addresses attached to the open contract with a preview. Files open with
// the desktop's opener, web addresses (http and https only) in the desktop's
// browser; nothing is run from a command line built of stored text.
class TForm_Externe_Objekte : public TForm_StdDlg, public TDM_Datenbanken::Externe_Objekte_Dienst
{
    Q_OBJECT
public:
    explicit TForm_Externe_Objekte(TDM_Datenbanken *Datenbanken, QWidget *owner = nullptr);
    ~TForm_Externe_Objekte() override;

    QLabel *Image1 = nullptr;
    QLabel *Image_Icon = nullptr;
    QLabel *Label_Information = nullptr;
    QLabel *LabelError = nullptr;
    qz::data::DBTableView *DBGrid1 = nullptr;
    TQZBitBtn *BitBtn1 = nullptr; // new
    TQZBitBtn *BitBtn2 = nullptr; // preview
    TQZBitBtn *BitBtn3 = nullptr; // delete
    TQZBitBtn *BitBtn_Save = nullptr;
    QCheckBox *CheckBox_Preview = nullptr;

    // the central data module's dataset events
    void Set_Speichern_Aktiv(bool Aktiv) override;
    bool Vorschau_Aktiv() const override;
    void BildVorschau() override;
    void Zeige_Objekt_Info(const QString &Symbolname, const QString &Text) override;

    void Zeige_Datei(const QString &Datei);
    void Oeffne_Objekt();
    void BildOeffnen();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn_SaveClick();

    // The desktop's opener (tests record what would open).
    std::function<bool(const QUrl &)> Oeffnen;
    // The save dialog: the chosen file, empty when cancelled.
    std::function<QString(const QString &Vorschlag)> Speicherdialog;
    // The edit dialog of a new row (tests answer in its place).
    std::function<int(QDialog &)> Dialog_Zeigen;

    void FormShow() override;
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The stored contents of the current row in a read-only temporary copy
    // with the extension of its path; empty when there are none.
    QString Temporaere_Kopie(bool Nur_Lesen);
    TDM_Datenbanken *m_dm = nullptr;
};

// "neues Foto (etc.) anlegen": one or several files, or a web address, for
// the current (new) attachment row.
class TForm_Externes_Objekt_Edit : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Externes_Objekt_Edit(TDM_Datenbanken *Datenbanken, QWidget *owner = nullptr);

    QComboBox *Combo_Beschreibung = nullptr;
    QLineEdit *Edit_Pfad = nullptr;
    TQZBitBtn *Button1 = nullptr;
    QCheckBox *CB_URL = nullptr;
    QCheckBox *CB_Extern = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    QLabel *Label_Dateiname = nullptr;
    QLabel *Image1 = nullptr;

    // The file choice (tests answer in its place): the chosen files.
    std::function<QStringList(const QString &Ordner)> Dateiauswahl;

    void Button1Click();
    void Waehle_Dateien(const QStringList &Dateien);
    void CB_URLClick();

    void FormShow() override;
    void done(int r) override;

private:
    bool Schreibe_Zeile(const QString &Pfad);
    TDM_Datenbanken *m_dm = nullptr;
    bool m_mehrere = false;
};
