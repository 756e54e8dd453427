/*
 * Runs an import of standard land values or reference values from a dialog and shows its protocol.
 * The Art given to the constructor picks the captions, the stored source and the importer call, so
 * both kinds share one path. Import_Starten takes the connection text and statement from the
 * settings, reads the source, hands the result to Richtwertimport and copies the protocol into the
 * memo, after the handled errors as well as after success. Protokoll_Drucken works from the memo,
 * so it prints what the last run left there.
 */
#include "landvalues/ui/tform_richtwert_import.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landvalues/richtwertimport.h"
#include "landvalues/ui/richtwert_protokoll.h"
#include "landvalues/ui/tform_richtwert_einstellungen.h"
#include "lookup/fremdquellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QVBoxLayout>

// An empty function is allowed here: the button's handler tests it first and then does nothing.
// The default opens the settings of the standard land values, which fits because the constructor
// hides the button for the reference values.
std::function<void(QWidget *)> TForm_Richtwert_Import::Einstellungen_Zeigen = [](QWidget *besitzer) {
    TForm_Richtwert_Einstellungen d(TForm_Richtwert_Einstellungen::Art::Bodenrichtwerte, besitzer);
    d.exec();
};

// The dialog keeps Datenbank as a reference, so the database service has to outlive it.
TForm_Richtwert_Import::TForm_Richtwert_Import(qz::Datenbankdienst &Datenbank, Art Was, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_datenbank(Datenbank)
    , m_art(Was)
{
    const bool brw = Was == Art::Bodenrichtwerte;
    setObjectName(brw ? QStringLiteral("Form_BRW_Import") : QStringLiteral("Form_IRW_Import"));
    setWindowTitle(brw ? QStringLiteral("Bodenrichwerte importieren")
                       : QStringLiteral("Immobilienrichtwerte importieren"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *oben = new QHBoxLayout;
    CheckBox_Loeschen = new QCheckBox(brw ? QStringLiteral("alte Bodenrichtwerte löschen")
                                          : QStringLiteral("alte Immobilienrichtwerte löschen"),
                                      flaeche);
    CheckBox_Loeschen->setObjectName(QStringLiteral("CheckBox_Loeschen"));
    BitBtn_Import = new TQZBitBtn(QStringLiteral("&Import starten"), flaeche);
    BitBtn_Import->setObjectName(QStringLiteral("BitBtn_Import"));
    oben->addWidget(CheckBox_Loeschen);
    oben->addStretch(1);
    oben->addWidget(BitBtn_Import);
    l->addLayout(oben);
    ProgressBar1 = new QProgressBar(flaeche);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    auto *gruppe = new QGroupBox(QStringLiteral(" Protokoll "), flaeche);
    auto *g = new QVBoxLayout(gruppe);
    Memo_Protokoll = new QPlainTextEdit(gruppe);
    Memo_Protokoll->setObjectName(QStringLiteral("Memo_Protokoll"));
    Memo_Protokoll->setReadOnly(true);
    SpeedButton_Drucken = new TQZBitBtn(QStringLiteral("Drucken"), gruppe);
    SpeedButton_Drucken->setObjectName(QStringLiteral("SpeedButton_Drucken"));
    SpeedButton_Drucken->setToolTip(QStringLiteral("Meldungen ausdrucken"));
    auto *d = new QHBoxLayout;
    d->addStretch(1);
    d->addWidget(SpeedButton_Drucken);
    g->addLayout(d);
    g->addWidget(Memo_Protokoll, 1);
    l->addWidget(gruppe, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    BitBtn_Einstellungen = new TQZBitBtn(QStringLiteral("BR&W Einstellungen"), Panel_X);
    BitBtn_Einstellungen->setObjectName(QStringLiteral("BitBtn_Einstellungen"));
    // Places the button before the last three entries of the bar; with five entries it goes to
    // index 2.
    Knopfleiste->insertWidget(Knopfleiste->count() - 3, BitBtn_Einstellungen);
    BitBtn_Einstellungen->setVisible(brw);
    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();
    connect(BitBtn_Import, &QPushButton::clicked, this, [this] { Import_Starten(); });
    connect(SpeedButton_Drucken, &QPushButton::clicked, this, [this] { Protokoll_Drucken(); });
    connect(BitBtn_Einstellungen, &QPushButton::clicked, this, [this] {
        if (Einstellungen_Zeigen)
            Einstellungen_Zeigen(this);
    });
    resize(640, 480);
}

// Returns false without a message when there is no settings object; the memo is already empty by
// then. The handled errors show their text and also return false.
bool TForm_Richtwert_Import::Import_Starten()
{
    Memo_Protokoll->clear();
    TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    if (!m)
        return false;
    // The two dialogs each declare their own Art, and scoped enums do not convert into each other,
    // so the value is mapped by hand.
    const auto art = m_art == Art::Bodenrichtwerte ? TForm_Richtwert_Einstellungen::Art::Bodenrichtwerte
                                                   : TForm_Richtwert_Einstellungen::Art::Immobilienrichtwerte;
    // Declared outside the try block so that the handlers can still read the protocol collected up
    // to the error.
    qz::richtwert::Richtwertimport import(m_datenbank);
    import.Fortschritt = [this](int zeile, int anzahl) { ProgressBar1->setRange(0, std::max(1, anzahl));
    // The range is set before the value because QProgressBar ignores a value outside its range.
    // With no rows the maximum becomes 1, since a range of 0 to 0 would show a busy indicator.
    ProgressBar1->setValue(zeile);
    // Lets the bar repaint during the import but holds back clicks and keys, so the user can
    // neither start a second import nor close the dialog from inside the callback.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
};
try {
    // The source is read before the importer is called. If reading throws, neither import method
    // runs and the option to delete the old rows has no effect.
    const qz::richtwert::Richtwertquelle quelle = qz::richtwert::Lese_Richtwertquelle(
        TForm_Richtwert_Einstellungen::Verbindung(art, *m), TForm_Richtwert_Einstellungen::Anweisung(art, *m));
    if (m_art == Art::Bodenrichtwerte)
        import.Importiere_BRW(quelle, CheckBox_Loeschen->isChecked());
    else
        import.Importiere_IRW(quelle, CheckBox_Loeschen->isChecked());
} catch (const qz::lookup::Quellfehler &f) {
    Memo_Protokoll->setPlainText(import.Protokoll.join(QLatin1Char('\n')));
    qz::MessageDlg(f.text(), qz::MessageType::Error, qz::DialogButton::Ok);
    return false;
} catch (const qz::richtwert::Importfehler &f) {
    Memo_Protokoll->setPlainText(import.Protokoll.join(QLatin1Char('\n')));
    qz::MessageDlg(f.text() + QStringLiteral("\r\nEs wurde nichts importiert."), qz::MessageType::Error,
                   qz::DialogButton::Ok);
    return false;
}
Memo_Protokoll->setPlainText(import.Protokoll.join(QLatin1Char('\n')));
qz::MessageDlg(QStringLiteral("Import abgeschlossen!"), qz::MessageType::Information, qz::DialogButton::Ok);
// Set on success and not reset by a later run, so it tells whether at least one import of this
// dialog reached its end.
Importiert = true;
return true;
}

void TForm_Richtwert_Import::Protokoll_Drucken()
{
    const bool brw = m_art == Art::Bodenrichtwerte;
    qz::brw::Protokoll_Drucken(this,
                               brw ? QStringLiteral("Tarnholt-Quendra BRW Import Protokoll")
                                   : QStringLiteral("Tarnholt-Quendra IRW Import Protokoll"),
                               brw ? QStringLiteral("Protokoll: Tarnholt-Quendra Bodenrichtwerte importieren")
                                   : QStringLiteral("Protokoll: Tarnholt-Quendra Immobilienrichtwerte importieren"),
                               Memo_Protokoll->toPlainText(), Drucker_Waehlen);
}
