/*
 * Lets the clerk choose the price, for condominiums also the parking-space option, and a target
 * file, and then writes the export through m_export. FormShow fits the layout to the export kind
 * and proposes a file name. OK arrives in done(), which diverts it to Button_OKClick; there the
 * entries are checked, handed to m_export and the run is shown in the progress bar. After an error
 * the window stays open, after a written file it closes through the base class.
 */
#include "exports/ui/tform_export_talvo.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

// The window and its m_export keep references to dienste, text and ausgabe, so all three must
// outlive it.
TForm_Export_Talvo::TForm_Export_Talvo(QWidget *owner, qz::Dienste &dienste, TDM_Text &text, qz::data::DataSet &ausgabe,
                                       int exportart)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
    , m_ausgabe(ausgabe)
    , m_export(text, dienste.Datenbank, exportart)
    , m_exportart(exportart)
{
    setObjectName(QStringLiteral("Form_Export_Talvo"));
    setWindowTitle(QStringLiteral("Export einer neuen Kaufpreisauskunft nach Tarnholt-Talvo"));
    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);

    gbKaufpreis = new QGroupBox(QStringLiteral("Kaufpreis"), flaeche);
    gbKaufpreis->setObjectName(QStringLiteral("gbKaufpreis"));
    auto *kl = new QVBoxLayout(gbKaufpreis);
    lblErklaerung = new QLabel(gbKaufpreis);
    lblErklaerung->setObjectName(QStringLiteral("lblErklaerung"));
    lblErklaerung->setWordWrap(true);
    kl->addWidget(lblErklaerung);
    auto *kf = new QFormLayout;
    cbKaufpreis = new QComboBox(gbKaufpreis);
    cbKaufpreis->setObjectName(QStringLiteral("cbKaufpreis"));
    // Button_OKClick reads the choice by position: 0 is the contract price, 1 the adjusted one. A
    // new order here would export the other price.
    cbKaufpreis->addItems({TTalvoExport::Preistext(false), TTalvoExport::Preistext(true)});
    // Nothing is preselected, so Pruefe_Eingaben can tell a real choice from an untouched box.
    cbKaufpreis->setCurrentIndex(-1);
    kf->addRow(QStringLiteral("Kaufpreis ausgeben:"), cbKaufpreis);
    kl->addLayout(kf);
    spalte->addWidget(gbKaufpreis);

    gbStellplatz = new QGroupBox(QStringLiteral("Garagen/Stellplätze"), flaeche);
    gbStellplatz->setObjectName(QStringLiteral("gbStellplatz"));
    auto *sl = new QVBoxLayout(gbStellplatz);
    auto *se = new QLabel(QStringLiteral("Soweit in der Kaufpreissammlung gespeichert, können die Kaufpreisanteile der "
                                         "mit veräußerten Garagen und Stellplätze mit ausgegeben werden."),
                          gbStellplatz);
    se->setWordWrap(true);
    sl->addWidget(se);
    auto *sf = new QFormLayout;
    cbStellplatz = new QComboBox(gbStellplatz);
    cbStellplatz->setObjectName(QStringLiteral("cbStellplatz"));
    // Here "ja" stands at position 0, which Button_OKClick turns into Stellplatzwerte = true.
    cbStellplatz->addItems({QStringLiteral("ja"), QStringLiteral("nein")});
    cbStellplatz->setCurrentIndex(-1);
    sf->addRow(QStringLiteral("Garagen-/Stellplatzwerte ausgeben:"), cbStellplatz);
    sl->addLayout(sf);
    spalte->addWidget(gbStellplatz);

    auto *datei = new QGroupBox(QStringLiteral("Exportdatei"), flaeche);
    spalte->addWidget(datei);
    auto *dl = new QVBoxLayout(datei);
    // Dateinamenzeile sets Ed_Datei and SB_SaveDialog, so neither may be used before this call.
    dl->addLayout(Dateinamenzeile(datei, Ed_Datei, SB_SaveDialog));
    Ed_Datei->setObjectName(QStringLiteral("Ed_Datei"));
    SB_SaveDialog->setObjectName(QStringLiteral("SB_SaveDialog"));
    connect(SB_SaveDialog, &QToolButton::clicked, this, &TForm_Export_Talvo::SB_SaveDialogClick);
    ProgressBar1 = new QProgressBar(flaeche);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    spalte->addWidget(ProgressBar1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_OK->setText(QStringLiteral("&OK"));
    Button_Cancel->setText(QStringLiteral("&Abbrechen"));
    resize(620, 420);
}

// Hands out a reference to one function shared by all windows of this class; assigning to it
// replaces the dialog for each of them.
std::function<QString(QWidget *, const QString &)> &TForm_Export_Talvo::Speicherdialog()
{
    static std::function<QString(QWidget *, const QString &)> dialog = [](QWidget *besitzer, const QString &vorschlag) {
        return qz::Speicherdialog(besitzer, QString(), vorschlag,
                                  QStringLiteral("CSV (Trennzeichen-getrennt)  (*.csv)"), QStringLiteral("csv"));
    };
    return dialog;
}

// For land the parking-space box is hidden. Its index then stays at -1, which Pruefe_Eingaben lets
// pass and Button_OKClick reads as "nein".
void TForm_Export_Talvo::Passe_Layout_An()
{
    const bool wte = m_export.WTE();
    gbStellplatz->setVisible(wte);
    lblErklaerung->setText(
        wte ? QStringLiteral("Der Vergleichskaufpreis kann der Kaufpreis gemäß Kaufvertrag oder der um die bekannten "
                             "Besonderheiten bereinigte Kaufpreis sein.")
            : QStringLiteral("Der Kaufpreis gemäß Kaufvertrag wird mit der Grundstücksfläche des Vertrags, der "
                             "bereinigte Kaufpreis mit der um die abweichenden Teilbereiche bereinigten Fläche "
                             "ausgegeben."));
}

void TForm_Export_Talvo::FormShow()
{
    TForm_StdDlg::FormShow();
    Passe_Layout_An();
    // The parts are joined without a separator, so the folder setting has to end with one:
    // "D:/Ausk/" and the user "abc" give "D:/Ausk/abc Kaufpreisauskunft Tarnholt-Talvo.csv".
    const QString ordner = m_dienste.Einstellungen.Modulspezifische_Einstellungen().Pfad_Kaufpreisauskuenfte;
    Ed_Datei->setText(ordner + m_dienste.Anmeldung.Benutzer_Name()
                      + QStringLiteral(" Kaufpreisauskunft Tarnholt-Talvo.csv"));
}

void TForm_Export_Talvo::SB_SaveDialogClick()
{
    const QString datei = Speicherdialog() ? Speicherdialog()(this, Ed_Datei->text()) : QString();
    // A cancelled dialog leaves the field as it was. A name without a suffix gets one, so "preise"
    // becomes "preise.csv", while "preise.txt" is kept.
    if (!datei.isEmpty())
        Ed_Datei->setText(QFileInfo(datei).suffix().isEmpty() ? datei + QStringLiteral(".csv") : datei);
}

bool TForm_Export_Talvo::Pruefe_Eingaben()
{
    // Shows the message, moves the focus to the field concerned and returns false, so that each
    // check below can return its result directly and only the first gap is reported.
    auto fehlt = [](QWidget *feld, const QString &text) {
        qz::MessageDlg(text, qz::MessageType::Information, qz::DialogButton::Ok);
        feld->setFocus();
        return false;
    };
    if (Ed_Datei->text().trimmed().isEmpty())
        return fehlt(Ed_Datei, QStringLiteral("Bitte geben Sie einen Dateinamen an!"));
    if (cbKaufpreis->currentIndex() < 0)
        return fehlt(cbKaufpreis, QStringLiteral("Bitte wählen Sie einen Kaufpreis aus!"));
    if (m_export.WTE() && cbStellplatz->currentIndex() < 0)
        return fehlt(cbStellplatz,
                     QStringLiteral("Bitte wählen Sie aus, ob Garagen-/Stellplatzwerte ausgegeben werden sollen!"));
    return true;
}

// Accepted starts the export instead of closing, because the window must survive a missing entry
// or a failed write. Any other result closes it at once.
void TForm_Export_Talvo::done(int r)
{
    if (r == QDialog::Accepted) {
        Button_OKClick();
        return;
    }
    TForm_StdDlg::done(r);
}

void TForm_Export_Talvo::Button_OKClick()
{
    // The question about an existing file comes before the check of the entries; "No" leaves
    // everything as it was and the window open.
    const QString datei = Ed_Datei->text().trimmed();
    if (!datei.isEmpty() && QFile::exists(datei)
        && qz::MessageDlg(QStringLiteral("Soll die existierende Datei überschrieben werden?"),
                          qz::MessageType::Information, qz::DialogButton::Yes | qz::DialogButton::No)
               != qz::ModalResult::Yes)
        return;
    if (!Pruefe_Eingaben())
        return;
    // the folder of issued information may not exist yet
    QDir().mkpath(QFileInfo(datei).absolutePath());
    m_export.Bereinigt = cbKaufpreis->currentIndex() == 1;
    m_export.Stellplatzwerte = cbStellplatz->currentIndex() == 0;
    Button_OK->setEnabled(false);
    ProgressBar1->setVisible(true);
    // The maximum is the number of hits of the search. At least 1 is needed, because a range of 0
    // to 0 turns the bar into a busy indicator.
    ProgressBar1->setRange(0, qMax(1, m_dienste.Suchliste.Get_Suche_Anzahl()));
    ProgressBar1->setValue(0);
    // Runs once per row inside Exportieren. Handling events there keeps the bar painted, and qMin
    // holds the value at the maximum if more steps arrive.
    m_export.Fortschritt_Schritt = [this] {
        QApplication::processEvents();
        ProgressBar1->setValue(qMin(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    };
    TTalvoExport::Ergebnis e;
    QString fehler;
    // Errors are only collected as text here, so that the button and the bar are restored below
    // before a message opens.
    try {
        e = m_export.Exportieren(m_ausgabe, datei);
    } catch (const qz::Exception &x) {
        fehler = x.message();
    } catch (const std::exception &x) {
        fehler = QString::fromUtf8(x.what());
    }
    m_export.Fortschritt_Schritt = nullptr;
    Button_OK->setEnabled(true);
    ProgressBar1->setVisible(false);
    if (!fehler.isEmpty()) {
        // nothing was written: the window stays for another file
        qz::MessageDlg(fehler, qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    if (!e.Ausgelassen.isEmpty())
        qz::MessageDlg(
            QStringLiteral("Folgende Verträge konnten nicht geöffnet werden und wurden nicht exportiert:\r\n")
                + e.Ausgelassen.join(QStringLiteral("\r\n")),
            qz::MessageType::Warning, qz::DialogButton::Ok);
    qz::MessageDlg(m_export.Abschlussmeldung(datei).join(QStringLiteral("\r\n")), qz::MessageType::Information,
                   qz::DialogButton::Ok);
    // Calls the base class directly, since done() of this class would start the export again for
    // Accepted. The dialog result is Rejected even after a written file.
    TForm_StdDlg::done(QDialog::Rejected);
}
