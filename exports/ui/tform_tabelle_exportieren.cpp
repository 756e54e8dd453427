/*
 * Asks for a workbook name and writes one lookup table into it with TTabellenexport, which is
 * created anew for each run. OK reaches Button_OKClick through done(); that settles the overwrite
 * question, calls Exportiere_Tabelle and remembers the folder after success. While rows are
 * written, events are still handled, so Cancel arrives in done() during the run. The flags
 * m_laeuft and m_abgebrochen carry that request to the progress callback, which stops the export.
 */
#include "exports/ui/tform_tabelle_exportieren.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "exports/ttabellenexport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

// Only stores the table name and the column count for the later run; dienste is kept by reference
// and must outlive the window.
TForm_Tabelle_Exportieren::TForm_Tabelle_Exportieren(QWidget *owner, qz::Dienste &dienste, const QString &tabelle,
                                                     int spalten)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
    , m_tabelle(tabelle)
    , m_spalten(spalten)
{
    setObjectName(QStringLiteral("Form_Tabelle_Exportieren"));
    setWindowTitle(QStringLiteral("Liste exportieren"));
    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);
    ProgressBar1 = new QProgressBar(flaeche);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // shows while the rows are written (empty it would stand there as a
    // field without a label)
    ProgressBar1->setVisible(false);
    spalte->addWidget(ProgressBar1);
    auto *datei = new QWidget(flaeche);
    auto *dl = new QGridLayout(datei);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(new QLabel(QStringLiteral("Dateiname"), datei), 0, 0, 1, 2);
    // Dateinamenzeile sets Ed_Dateiname and SpeedButton1, so the lines that name or connect them
    // must follow it.
    auto *zeile = Dateinamenzeile(datei, Ed_Dateiname, SpeedButton1);
    Ed_Dateiname->setObjectName(QStringLiteral("Ed_Dateiname"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    dl->addLayout(zeile, 1, 0, 1, 2);
    spalte->addWidget(datei);
    auto *intervall = new QHBoxLayout;
    intervall->addWidget(new QLabel(QStringLiteral("Dokument automatisch speichern nach "), flaeche));
    Ed_Intervall = new QLineEdit(QStringLiteral("150"), flaeche);
    Ed_Intervall->setObjectName(QStringLiteral("Ed_Intervall"));
    Ed_Intervall->setMaximumWidth(50);
    intervall->addWidget(Ed_Intervall);
    intervall->addWidget(new QLabel(QStringLiteral("Befehlen."), flaeche));
    intervall->addStretch(1);
    spalte->addLayout(intervall);
    spalte->addWidget(new QLabel(QStringLiteral("(Ist insbesondere bei älteren Office-Versionen wichtig. Dort muss der "
                                                "Wert\nmanchmal auf unter 50 gesetzt werden.)"),
                                 flaeche));
    spalte->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    BitBtn_Std_Help->setVisible(false);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_Tabelle_Exportieren::SpeedButton1Click);
    resize(520, 240);
}

// One function for all windows of this class, returned by reference so that it can be replaced. An
// empty function is allowed: SpeedButton1Click then behaves as if the dialog had been cancelled.
std::function<QString(QWidget *, const QString &)> &TForm_Tabelle_Exportieren::Speicherdialog()
{
    static std::function<QString(QWidget *, const QString &)> dialog = [](QWidget *besitzer, const QString &vorschlag) {
        // the field gets the name; OK asks before it replaces a file
        QLineEdit feld(QDir::toNativeSeparators(vorschlag));
        return qz::Speicherdialog_Fuer_Feld(besitzer, &feld, QString(),
                                            QStringLiteral("Microsoft Excel (*.xls *.xlsx)"), QStringLiteral("xlsx"))
                   ? QDir::fromNativeSeparators(feld.text())
                   : QString();
    };
    return dialog;
}

// Each time the window is shown, the name is proposed afresh from the folder setting, the table
// and the current time, replacing what stood in the field.
void TForm_Tabelle_Exportieren::FormShow()
{
    TForm_StdDlg::FormShow();
    const QString ordner = m_dienste.Einstellungen.Modulspezifische_Einstellungen().GetDatenanalyse_ExcelPfad();
    Ed_Dateiname->setText(TTabellenexport::Vorgeschlagener_Name(ordner, m_tabelle, QDateTime::currentDateTime()));
}

void TForm_Tabelle_Exportieren::SpeedButton1Click()
{
    const QString datei = Speicherdialog() ? Speicherdialog()(this, Ed_Dateiname->text()) : QString();
    // Only a name without a suffix is completed: "liste" becomes "liste.xlsx", "liste.xls" stays.
    if (!datei.isEmpty())
        Ed_Dateiname->setText(QFileInfo(datei).suffix().isEmpty() ? datei + QStringLiteral(".xlsx") : datei);
}

void TForm_Tabelle_Exportieren::done(int r)
{
    // During a run the window must not close, because Exportiere_Tabelle is still on the call
    // stack and uses its members. A second OK is ignored, so no run starts inside another.
    if (m_laeuft) {
        // Cancel while the rows are read stops the run
        if (r != QDialog::Accepted)
            m_abgebrochen = true;
        return;
    }
    if (r == QDialog::Accepted) {
        Fehler_Anzeigen([this] { Button_OKClick(); });
        return;
    }
    TForm_StdDlg::done(r);
}

void TForm_Tabelle_Exportieren::Button_OKClick()
{
    const QString datei = Ed_Dateiname->text().trimmed();
    // Without a name nothing happens and the window stays open.
    if (datei.isEmpty())
        return;
    const QFileInfo info(datei);
    QDir().mkpath(info.absolutePath());
    // The answer is kept and passed on as ersetzen, so the export learns that the clerk agreed to
    // replace an existing file.
    const bool vorhanden = info.exists();
    if (vorhanden
        && qz::MessageDlg(QStringLiteral("Die von Ihnen angegebene Datei existiert bereits. Soll die Datei "
                                         "\r\nüberschrieben werden?\r\nHinweis:\r\nFalls die Datei von einem anderen "
                                         "Programm (z.B. MS-Excel) \r\ngeöffnet ist, kann diese nicht richtig "
                                         "gelöscht werden \r\nund es kann zu Problemen während des Exports kommen."),
                          qz::MessageType::Warning, qz::DialogButton::Yes | qz::DialogButton::No)
               != qz::ModalResult::Yes)
        return;
    if (!Exportiere_Tabelle(vorhanden))
        return;
    // The folder is stored with a closing "/", for instance "D:/Listen/" for a file in
    // "D:/Listen". Only a written file gets this far, so a cancelled run does not change the
    // proposed folders.
    QString ordner = info.absolutePath();
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    m.SetDatenanalyse_ExcelPfad(ordner);
    m.SetDatenanalyse_TextPfad(ordner);
    TForm_StdDlg::done(QDialog::Accepted);
}

bool TForm_Tabelle_Exportieren::Exportiere_Tabelle(bool ersetzen)
{
    TTabellenexport x(m_dienste.Datenbank);
    x.Fortschritt_Maximum = [this](int n) {
        // An empty table reports 0 rows; the maximum of 1 keeps the bar from turning into a busy
        // indicator.
        ProgressBar1->setRange(0, qMax(1, n));
        ProgressBar1->setValue(0);
    };
    // Handling the events lets a click on Cancel reach done(), which sets m_abgebrochen. The
    // return value false then tells the export to stop.
    x.Fortschritt_Schritt = [this] {
        ProgressBar1->setValue(qMin(ProgressBar1->value() + 1, ProgressBar1->maximum()));
        QApplication::processEvents();
        return !m_abgebrochen;
    };
    Button_OK->setEnabled(false);
    ProgressBar1->setVisible(true);
    m_laeuft = true;
    m_abgebrochen = false;
    // Resets the running state on every way out, an exception from Exportieren included. Otherwise
    // done() would go on swallowing OK and Cancel and the window could not be closed.
    struct Ende {
        TForm_Tabelle_Exportieren *f;
        ~Ende()
        {
            f->m_laeuft = false;
            f->Button_OK->setEnabled(true);
        }
    } ende {this};
    const bool ok = x.Exportieren(m_tabelle, m_spalten, Ed_Dateiname->text().trimmed(), ersetzen);
    // A cancelled run closes the window here with Rejected. A failure without cancelling only
    // returns false, and the window stays for another attempt.
    if (!ok && m_abgebrochen) {
        m_laeuft = false;
        TForm_StdDlg::done(QDialog::Rejected);
    }
    return ok;
}
