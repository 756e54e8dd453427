/*
 * Lets the user export parcel coordinates to a CSV file or import them from one. The constructor
 * builds the fields and then fills them from the registry, and the OK button writes them back and
 * closes the window. The start button checks separator and decimal places, asks for a file and
 * passes both to TDM_Koordinaten_ExImport, while the window stays open for another run.
 */
#include "gis/ui/tformkoordinatenmain.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "gis/tdm_koordinaten_eximport.h"
#include "platform/registry/registry.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace qz;

// Returns a reference to the one shared function, so assigning to it replaces the file choice for
// every window of this class. A replacement has to keep the rule that an empty string means
// cancelled.
std::function<QString(QWidget *, bool, const QString &)> &TFormKoordinatenMain::Datei_Waehlen()
{
    static std::function<QString(QWidget *, bool, const QString &)> w = [](QWidget *b, bool speichern,
                                                                           const QString &vorschlag) {
        const QString filter = QStringLiteral("CSV-Trennzeichen getrennt (*.csv *.CSV)");
        // the export writes the file of the name the dialog checked, its ending added
        return speichern
                   ? qz::Speicherdialog(b, QStringLiteral("Koordinaten exportieren"), vorschlag, filter,
                                        QStringLiteral("csv"))
                   : QFileDialog::getOpenFileName(b, QStringLiteral("Koordinaten importieren"), vorschlag, filter);
    };
    return w;
}

TFormKoordinatenMain::TFormKoordinatenMain(QWidget *owner, qz::Dienste &Dienste)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("FormKoordinatenMain"));
    setWindowTitle(QStringLiteral("Koordinaten Ex-/Import"));
    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);
    auto *richtung = new QGroupBox(QStringLiteral(" Ex-/Import "), flaeche);
    richtung->setObjectName(QStringLiteral("RadioGroup1"));
    auto *rl = new QHBoxLayout(richtung);
    RB_Export = new QRadioButton(QStringLiteral("Export"), richtung);
    RB_Export->setObjectName(QStringLiteral("RB_Export"));
    RB_Import = new QRadioButton(QStringLiteral("Import"), richtung);
    RB_Import->setObjectName(QStringLiteral("RB_Import"));
    RB_Export->setChecked(true);
    rl->addWidget(RB_Export);
    rl->addWidget(RB_Import);
    spalte->addWidget(richtung);
    auto *form = new QFormLayout;
    cxTextEdit1 = new QLineEdit(QStringLiteral(";"), flaeche);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    form->addRow(QStringLiteral("Trennzeichen"), cxTextEdit1);
    cxTextEdit2 = new QLineEdit(QStringLiteral("3"), flaeche);
    cxTextEdit2->setObjectName(QStringLiteral("cxTextEdit2"));
    form->addRow(QStringLiteral("Nachkommastellen"), cxTextEdit2);
    spalte->addLayout(form);
    CheckBox1 = new QCheckBox(QStringLiteral("Komma als Dezimaltrennzeichen für Importkoordinaten"), flaeche);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    spalte->addWidget(CheckBox1);
    auto *knoepfe = new QHBoxLayout;
    cxButton2 = new QPushButton(QStringLiteral("Ex-/Import &starten"), flaeche);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    Button_OK1 = new QPushButton(QStringLiteral("&OK"), flaeche);
    Button_OK1->setObjectName(QStringLiteral("Button_OK1"));
    auto *hilfe = new QPushButton(QStringLiteral("&Hilfe"), flaeche);
    hilfe->setObjectName(QStringLiteral("Button_Hilfe"));
    knoepfe->addWidget(cxButton2);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button_OK1);
    knoepfe->addWidget(hilfe);
    spalte->addLayout(knoepfe);
    // Placed at the top of the inherited layout with stretch 1, so this area takes the spare
    // height.
    Hauptlayout->insertWidget(0, flaeche, 1);
    // this dialog has its own buttons
    Panel_X->setVisible(false);
    connect(cxButton2, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { cxButton2Click(); }); });
    connect(Button_OK1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button_OK1Click(); }); });
    connect(hilfe, &QPushButton::clicked, this, [this, hilfe] { Starte_Hilfe(hilfe); });
    // Comes last, since it writes into fields that must exist by now, and their preset texts serve
    // as defaults.
    Lese_Einstellungen();
}

QString TFormKoordinatenMain::Schluessel() const
{
    return m_dienste.Einstellungen.Modulspezifische_Einstellungen().QZ_ModulRegKey
           + QStringLiteral("Koordinaten_ExImport");
}

void TFormKoordinatenMain::Lese_Einstellungen()
{
    qz::Registry reg;
    const QString k = Schluessel();
    // a new installation has none stored: the fields keep ";" and 3
    for (const auto &[feld, name] : {std::pair {cxTextEdit1, "Trenner"}, std::pair {cxTextEdit2, "NKST"}})
        if (const QString wert = reg.readString(k, QString::fromLatin1(name)); !wert.isEmpty())
            feld->setText(wert);
    CheckBox1->setChecked(reg.readString(k, QStringLiteral("DezimalTrenner")) == QLatin1String("1"));
}

// Stores the fields as they are, without the checks of a run. A run itself doesn't call this, so
// changed values are kept only after OK.
void TFormKoordinatenMain::Schreibe_Einstellungen()
{
    qz::Registry reg;
    const QString k = Schluessel();
    reg.writeString(k, QStringLiteral("Trenner"), cxTextEdit1->text());
    reg.writeString(k, QStringLiteral("NKST"), cxTextEdit2->text());
    // Reading compares with "1", so anything else comes back as unchecked.
    reg.writeString(k, QStringLiteral("DezimalTrenner"), CheckBox1->isChecked() ? QStringLiteral("1") : QString());
}

void TFormKoordinatenMain::Button_OK1Click()
{
    Schreibe_Einstellungen();
    done(static_cast<int>(ModalResult::Ok));
}

void TFormKoordinatenMain::cxButton2Click()
{
    cxButton2->setEnabled(false);
    // The destructor enables the button again on every way out, including the early returns and an
    // exception. The button is off meanwhile because the dialogs below keep handling events, and a
    // second click could start a second run.
    struct Freigabe {
        QPushButton *knopf;
        ~Freigabe() { knopf->setEnabled(true); }
    } freigabe {cxButton2};
    if (cxTextEdit1->text().isEmpty()) {
        MessageDlg(QStringLiteral("Bitte geben Sie ein Trennzeichen ein!"), MessageType::Information, DialogButton::Ok);
        cxTextEdit1->setFocus();
        return;
    }
    if (cxTextEdit2->text().isEmpty()) {
        MessageDlg(QStringLiteral("Bitte geben Sie die Anzahl der Nachkommastellen ein!"), MessageType::Information,
                   DialogButton::Ok);
        cxTextEdit2->setFocus();
        return;
    }
    // The check returns an error text, or an empty one if stellen was filled. It runs before the
    // file dialog, so the user doesn't choose a file for nothing.
    int stellen = 0;
    if (const QString fehler = TDM_Koordinaten_ExImport::Nachkommastellen_Lesen(cxTextEdit2->text(), stellen);
        !fehler.isEmpty()) {
        MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
        cxTextEdit2->setFocus();
        return;
    }
    TDM_Koordinaten_ExImport modul(m_dienste.Datenbank, m_dienste.Vertrag, m_dienste.Warten);
    // the dialog starts in the folder of the text exports (not in the
    // program's working folder), the export with a name of its own
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    QString ordner = m.GetDatenanalyse_TextPfad();
    // A stored folder may have been deleted or be on a drive that is not connected, so the
    // documents folder stands in for it.
    if (ordner.isEmpty() || !QDir(ordner).exists())
        ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The export proposes a full file name, the import only the folder to start in.
    const QString vorschlag =
        RB_Export->isChecked() ? QDir(ordner).filePath(QStringLiteral("Flurstückskoordinaten.csv")) : ordner;
    const QString datei = Datei_Waehlen()(this, RB_Export->isChecked(), vorschlag);
    if (datei.isEmpty())
        return;
    // absolutePath gives a folder without a closing slash, except for the root. "/tmp/a.csv"
    // becomes "/tmp/", while "/a.csv" gives "/" and gets no second one.
    QString gewaehlt = QFileInfo(datei).absolutePath();
    if (!gewaehlt.endsWith(QLatin1Char('/')))
        gewaehlt += QLatin1Char('/');
    // Stored before the run, so the folder is remembered even if the export or import then fails.
    m.SetDatenanalyse_TextPfad(gewaehlt);
    // The decimal comma setting is passed on only for an import, and an export doesn't use it.
    if (RB_Export->isChecked())
        modul.Exportiere_Koordinaten(datei, stellen, cxTextEdit1->text());
    else
        modul.Importiere_Koordinaten(datei, stellen, cxTextEdit1->text(), CheckBox1->isChecked());
}
