/*
 * Gathers a year, a reporting area and contact details, and turns them into a report in one of two
 * formats. The constructor adds its rows through the helpers of the base class, and FormShow
 * resets them at each showing. On OK the base's done() calls Eingaben_Pruefen first and
 * Bericht_Starten after it. Bericht_Starten leaves the Word format to the base class and writes
 * the text file itself from the values that Kriterien() reads out of the fields.
 */
#include "officialstats/ui/tform_statistiken_bbr.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "officialstats/reports/tbbr_textdatei.h"
#include "officialstats/tdm_statistiken.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

// 105 is the document kind the base uses to create the report dialog. The two false values
// preselect "geeignet = ja" and keep the window open after a report.
TForm_Statistiken_BBR::TForm_Statistiken_BBR(qz::Dienste &dienste, QWidget *owner)
    : TForm_Statistikkriterien(dienste, 105, false, false, owner)
{
    setObjectName(QStringLiteral("Form_Statistiken_BBR"));
    setWindowTitle(QStringLiteral("Statistiken: BBR"));
    setProperty("HelpContext", 303000);
    Ed_Berichtsjahr = Zeile(QStringLiteral("Ed_Berichtsjahr"), QStringLiteral("Berichtsjahr:"), 80);
    Ed_Berichtsjahr->setText(QString::number(QDate::currentDate().year()));
    Ed_Berichtsraum = Zeile(QStringLiteral("Ed_Berichtsraum"), QStringLiteral("Berichtsraum"));
    Ed_Ansprechpartner = Zeile(QStringLiteral("Ed_Ansprechpartner"), QStringLiteral("Ansprechpartner"));
    Ed_Telefon = Zeile(QStringLiteral("Ed_Telefon"), QStringLiteral("Telefon"));
    // Comes after the last Zeile() because it appends the suitability and committee rows at this
    // point; the format box added below it therefore ends up at the bottom.
    Abschliessen();
    auto *format = new QGroupBox(QStringLiteral("Ausgabeformat"), this);
    format->setObjectName(QStringLiteral("RadioGroup1"));
    auto *fl = new QHBoxLayout(format);
    rbWord = new QRadioButton(QStringLiteral("Microsoft &Word"), format);
    rbWord->setObjectName(QStringLiteral("rbWord"));
    rbTextdatei = new QRadioButton(QStringLiteral("&Textdatei"), format);
    rbTextdatei->setObjectName(QStringLiteral("rbTextdatei"));
    rbWord->setChecked(true);
    fl->addWidget(rbWord);
    fl->addWidget(rbTextdatei);
    fl->addStretch(1);
    Felder->addRow(format);
    Button_OK->setText(QStringLiteral("&Statistik erzeugen"));
}

std::function<QString(QWidget *, const QString &)> &TForm_Statistiken_BBR::Speicherdialog()
{
    // One static object serves the whole program, and callers get a reference to it, so an
    // assignment replaces the dialog for every window of this class until it is set back.
    static std::function<QString(QWidget *, const QString &)> dialog = [](QWidget *besitzer, const QString &vorschlag) {
        return qz::Speicherdialog(besitzer, QStringLiteral("Zieldatei für Statistik BBR"), vorschlag,
                                  QStringLiteral("Textdateien (*.txt);;Alle Dateien (*.*)"), QStringLiteral("txt"));
    };
    return dialog;
}

qz::documents::Bericht_BBR::Kriterien TForm_Statistiken_BBR::Kriterien() const
{
    qz::documents::Bericht_BBR::Kriterien k;
    k.Berichtsjahr = Ed_Berichtsjahr->text();
    k.Berichtsraum = Ed_Berichtsraum->text();
    k.Ansprechpartner = Ed_Ansprechpartner->text();
    k.Telefon = Ed_Telefon->text();
    k.Geeignet_Ja_Bedingt = rbGeeignetJaBedingt->isChecked();
    return k;
}

void TForm_Statistiken_BBR::FormShow()
{
    // The base has to run first: it selects the preset committee and sets the focus, and the lines
    // below then clear whatever an earlier showing left in the fields.
    TForm_Statistikkriterien::FormShow();
    Ed_Berichtsjahr->setText(QString::number(QDate::currentDate().year()));
    Ed_Berichtsraum->clear();
    Ed_Ansprechpartner->clear();
    Ed_Telefon->clear();
    Ed_Berichtsjahr->setFocus();
}

bool TForm_Statistiken_BBR::Eingaben_Pruefen()
{
    bool ok = false;
    // Only the success flag counts here. " 2024 " passes because of trimmed(), while an empty
    // field or "2024a" leaves ok false and done() keeps the window open.
    Ed_Berichtsjahr->text().trimmed().toInt(&ok);
    if (!ok)
        qz::MessageDlg(QStringLiteral("Sie haben eine ungültige Jahreszahl eingegeben."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
    return ok;
}

bool TForm_Statistiken_BBR::Bericht_Starten()
{
    if (!rbTextdatei->isChecked())
        return TForm_Statistikkriterien::Bericht_Starten();
    // The base checks the committee itself on the Word path; here it is checked before the save
    // dialog, so that nobody picks a file for a report that is then refused.
    if (!Kennung_Pruefen())
        return false;
    TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    const QString vorschlag =
        TBBR_Textdatei::Vorgeschlagener_Name(m ? m->Pfad_Statistiken : QString(), QDate::currentDate());
    // An empty function is treated like a cancelled dialog, since calling an empty std::function
    // would throw.
    const QString datei = Speicherdialog() ? Speicherdialog()(this, vorschlag) : QString();
    if (datei.isEmpty())
        return false;
    const auto k = Kriterien();
    const TBBR_Textdatei::Angaben a {k.Berichtsjahr, k.Berichtsraum,        k.Ansprechpartner,
                                     k.Telefon,      k.Geeignet_Ja_Bedingt, Kennung()};
    // the button and the cursor come back whatever happens
    Button_OK->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor also runs when an exception leaves the method. It must stay paired with the
    // single setOverrideCursor above, because Qt stacks override cursors and each one needs its
    // own restore.
    struct Zurueck {
        QWidget *knopf;
        ~Zurueck()
        {
            QApplication::restoreOverrideCursor();
            knopf->setEnabled(true);
        }
    } zurueck {Button_OK};
    TDM_Statistiken st(m_dienste.Datenbank);
    Fehler_Anzeigen([&] { TBBR_Textdatei::Schreibe_BBR_Textdatei(st, datei, a); });
    return true;
}
