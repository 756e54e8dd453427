/*
 * Dialog that updates the land values of the selected contracts and shows the progress while it
 * works. The first page holds the options, the second the progress bar and the protocol.
 * Datensaetze_Aktualisieren copies the check boxes into a TAutomatische_Aktualisierung and runs it
 * in the calling thread. That run reports back through two callbacks, one refreshing the display
 * and one processing events so that the cancel button can respond. Aktualisierung_Anbinden
 * registers the dialog under its class name in the main window's link table.
 */
#include "recalc/ui/tform_automatischeaktualisierung.h"

#include "buildings/tdm_gebaeude.h"
#include "core/dialogs.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "lookup/ui/protokolldruck.h"
#include "platform/data/datasource.h"
#include "recalc/automatischeaktualisierung.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>

// Keeps the data set and both modules as plain pointers and the data module as a reference; the
// dialog deletes none of them, so they must outlive it.
TForm_AutomatischeAktualisierung::TForm_AutomatischeAktualisierung(TDM_Datenbanken &Datenbanken,
                                                                   qz::data::DataSet *Vertraege, TDM_Gebaeude *Gebaeude,
                                                                   TDM_Bodenpreisindex *Bodenpreisindex, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dm(Datenbanken)
    , m_vertraege(Vertraege)
    , m_gebaeude(Gebaeude)
    , m_bodenpreisindex(Bodenpreisindex)
{
    setObjectName(QStringLiteral("Form_AutomatischeAktualisierung"));
    setWindowTitle(QStringLiteral("Aktualisierung der Bodenrichtwerte"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *einstellungen = new QWidget(PageControl1);
    auto *el = new QVBoxLayout(einstellungen);
    // Creates a check box, appends it to the settings page and returns it, so the order of the
    // calls below is the order on the page.
    auto option = [&](const char *name, const char *text) {
        auto *c = new QCheckBox(QString::fromUtf8(text), einstellungen);
        c->setObjectName(QString::fromLatin1(name));
        el->addWidget(c);
        return c;
    };
    cbBRW = option("cbBRW", "Bodenrichtwert übernehmen");
    cbUnbebautErgebnis = option("cbUnbebautErgebnis", "Ergebnisübersicht (unbebaut) aktualisieren");
    cbBebautErgebnis = option("cbBebautErgebnis", "Ergebnisübersicht (bebaut) aktualisieren");
    cbWTEErgebnis = option("cbWTEErgebnis", "Ergebnisübersicht (Wohnung-/Teileigentum) aktualisieren");
    el->addStretch();
    PageControl1->addTab(einstellungen, QStringLiteral("Einstellungen"));
    auto *ablauf = new QWidget(PageControl1);
    auto *al = new QVBoxLayout(ablauf);
    ProgressBar1 = new QProgressBar(ablauf);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    al->addWidget(ProgressBar1);
    auto *gruppe = new QGroupBox(QStringLiteral("Protokoll"), ablauf);
    auto *gl = new QVBoxLayout(gruppe);
    sbPrint = new TQZBitBtn(QStringLiteral("Drucken"), gruppe);
    sbPrint->setObjectName(QStringLiteral("sbPrint"));
    sbPrint->setToolTip(QStringLiteral("Meldungen ausdrucken"));
    gl->addWidget(sbPrint, 0, Qt::AlignLeft);
    Memo1 = new QPlainTextEdit(gruppe);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    gl->addWidget(Memo1, 1);
    al->addWidget(gruppe, 1);
    PageControl1->addTab(ablauf, QStringLiteral("Ablauf"));
    // Positions 0 and 1 put the pages and the check box for locked contracts above whatever the
    // base dialog has already placed in its layout. The check box sits outside the pages and so
    // stays visible during the run.
    Hauptlayout->insertWidget(0, PageControl1, 1);
    cbGesperrteVertraege = new QCheckBox(QStringLiteral("Gesperrte Verträge aktualisieren"), this);
    cbGesperrteVertraege->setObjectName(QStringLiteral("cbGesperrteVertraege"));
    Hauptlayout->insertWidget(1, cbGesperrteVertraege);

    // the run button and the close button that turns into cancel
    Button_OK->setVisible(false);
    Button_Cancel->setVisible(false);
    BitBtn1 = new TQZBitBtn(QStringLiteral("Datensätze aktualisieren"), Panel_X);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(150, 4, 180, 31);
    Button_Schliessen = new TQZBitBtn(QStringLiteral("&Schliessen"), Panel_X);
    Button_Schliessen->setObjectName(QStringLiteral("Button_Schliessen"));
    Button_Schliessen->setGeometry(409, 4, 93, 31);
    Button_Abbrechen = new TQZBitBtn(QStringLiteral("&Abbrechen"), Panel_X);
    Button_Abbrechen->setObjectName(QStringLiteral("Button_Abbrechen"));
    // Same place as the close button: only one of the two is visible at a time, and the run swaps
    // them.
    Button_Abbrechen->setGeometry(409, 4, 93, 31);
    Button_Abbrechen->setVisible(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_AutomatischeAktualisierung::Datensaetze_Aktualisieren);
    connect(Button_Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    // Only sets a flag. The run notices it the next time it calls its Abbrechen callback, which
    // then asks for confirmation.
    connect(Button_Abbrechen, &QPushButton::clicked, this, [this] { m_abbruch = true; });
    connect(sbPrint, &QPushButton::clicked, this,
            [this] { qz::lookup::Drucke_Anpassungsprotokoll(this, Protokoll()); });
    resize(560, 480);
}

// The memo is the source, so the list holds what has been displayed so far. Splitting an empty
// text would give one empty line, hence the separate case that returns an empty list.
QStringList TForm_AutomatischeAktualisierung::Protokoll() const
{
    const QString text = Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Asks first and changes nothing in the window unless the answer is Yes. Returns true whenever
// Ausfuehren comes back without an exception, so the result alone does not tell whether the user
// asked to cancel.
bool TForm_AutomatischeAktualisierung::Datensaetze_Aktualisieren()
{
    if (qz::MessageDlg(QStringLiteral("Sie sind im Begriff, alle Verträge der letzten Selektion automatisch "
                                      "modifizieren zu lassen.\nDiese Veränderung kann auch Einfluss auf bereits "
                                      "durchgeführte Auswertungen bzw. Statistiken haben.\nWollen Sie fortfahren?"),
                       qz::MessageType::Warning, qz::DialogButton::Yes | qz::DialogButton::No)
        != qz::ModalResult::Yes)
        return false;
    if (!m_vertraege)
        return false;
    PageControl1->setCurrentIndex(1);
    Button_Abbrechen->setVisible(true);
    Button_Schliessen->setVisible(false);
    BitBtn1->setEnabled(false);
    cbGesperrteVertraege->setEnabled(false);
    Memo1->clear();
    // Clears a request left from an earlier run, which would otherwise bring up the cancel
    // question at once.
    m_abbruch = false;
    // Restores the buttons in its destructor, so they come back after a normal end as well as
    // after the error return. Declared before the run object, it is destroyed after it.
    struct Zuruecksetzen {
        TForm_AutomatischeAktualisierung *f;
        ~Zuruecksetzen()
        {
            f->BitBtn1->setEnabled(true);
            f->cbGesperrteVertraege->setEnabled(true);
            f->Button_Abbrechen->setVisible(false);
            f->Button_Schliessen->setVisible(true);
        }
    } zuruecksetzen {this};

    QStringList protokoll;
    TAutomatische_Aktualisierung lauf(m_dm, m_gebaeude, m_bodenpreisindex, protokoll);
    lauf.Optionen.BRW = cbBRW->isChecked();
    lauf.Optionen.Unbebaut_Ergebnis = cbUnbebautErgebnis->isChecked();
    lauf.Optionen.Bebaut_Ergebnis = cbBebautErgebnis->isChecked();
    lauf.Optionen.WTE_Ergebnis = cbWTEErgebnis->isChecked();
    lauf.Optionen.Gesperrte_Vertraege = cbGesperrteVertraege->isChecked();
    // Number of protocol lines already in the memo. With 3 shown and 5 in the list, zeigen appends
    // the entries 3 and 4 and leaves the counter at 5, so no line appears twice.
    int gezeigt = 0;
    auto zeigen = [&] {
        for (; gezeigt < protokoll.size(); ++gezeigt)
            Memo1->appendPlainText(protokoll.at(gezeigt));
    };
    lauf.Fortschritt = [&](int position, int anzahl) {
        zeigen();
        // The maximum goes first because QProgressBar ignores a value outside its current range.
        ProgressBar1->setMaximum(anzahl);
        ProgressBar1->setValue(position);
    };
    // Returns true to stop the run. The run occupies the GUI thread, so without processEvents a
    // click on the cancel button would not be delivered and the window would not repaint.
    lauf.Abbrechen = [&] {
        QApplication::processEvents();
        if (!m_abbruch)
            return false;
        if (qz::MessageDlg(QStringLiteral("Soll die Aktualisierung abgebrochen werden?"), qz::MessageType::Warning,
                           qz::DialogButton::Yes | qz::DialogButton::No)
            == qz::ModalResult::No) {
            // After a No the request is dropped; otherwise the question would return at each
            // following call.
            m_abbruch = false;
            return false;
        }
        return true;
    };
    try {
        lauf.Ausfuehren(*m_vertraege);
    } catch (const std::exception &e) {
        // Brings the memo up to date before the message, so the lines written before the error can
        // be read and printed.
        zeigen();
        qz::MessageDlg(QString::fromUtf8(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    // Fetches the lines added after the last progress report.
    zeigen();
    return true;
}

namespace qz::recalc {

void Aktualisierung_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale)
{
    // The data module is asked for when the window is opened, not when it is registered. Without
    // one the result is 0, the same value as QDialog::Rejected. The integer argument is not used.
    anbindung.Fenster[QStringLiteral("TForm_AutomatischeAktualisierung")] = [zentrale](QWidget *besitzer, int) {
        TDM_Datenbanken *dm = zentrale ? zentrale() : nullptr;
        if (!dm)
            return 0;
        TForm_AutomatischeAktualisierung dialog(*dm, dm->DS_Ausgabe->dataSet(), DM_Gebaeude, DM_Bodenpreisindex,
                                                besitzer);
        return dialog.exec();
    };
}

} // namespace qz::recalc
