/*
 * Runs a check over a database file from a dialog and collects the findings as lines of a memo. A
 * run opens the file through the module, lets TQuendra_DB_Pruefung append to a copy of the memo
 * lines, puts the lines back and closes the database. The check calls back for progress and for
 * the question whether to stop; that second callback also processes events, so the dialog still
 * reacts meanwhile. m_laeuft and m_geschlossen turn a close request during the run into a stop
 * request. The functions at the end build module and dialog for one modal showing.
 */
#include "lookup/ui/tform_quendra_db_check.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/ui/dateidialog.h"
#include "lookup/datenbankpruefung.h"
#include "lookup/ui/protokolldruck.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextStream>

std::function<QString(QWidget *)> TForm_Quendra_DB_Check::Speicherdatei_Waehlen = [](QWidget *besitzer) {
    return qz::Speicherdialog(besitzer, QStringLiteral("Meldungen speichern"),
                              QDir::home().filePath(QStringLiteral("Tarnholt-DB Update Protokoll.txt")),
                              QStringLiteral("Textdateien (*.txt)"), QStringLiteral("txt"));
};

TForm_Quendra_DB_Check::TForm_Quendra_DB_Check(qz::Dienste *Dienste, TDM_Quendra_DB_Check &Modul, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_modul(Modul)
{
    setObjectName(QStringLiteral("Form_Quendra_DB_Check"));
    setWindowTitle(QStringLiteral("Datenbank überprüfen"));
    auto *pfad = new QHBoxLayout;
    pfad->addWidget(new QLabel(QStringLiteral("Datenbank:"), this));
    Edit_Quendra_Pfad = new QLineEdit(this);
    Edit_Quendra_Pfad->setObjectName(QStringLiteral("Edit_Quendra_Pfad"));
    pfad->addWidget(Edit_Quendra_Pfad, 1);
    Button2 = new TQZBitBtn(QStringLiteral("Untersuchung starten"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    pfad->addWidget(Button2);
    Hauptlayout->insertLayout(0, pfad);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Hauptlayout->insertWidget(1, ProgressBar1);
    GroupBox_Protokoll = new QGroupBox(QStringLiteral(" Protokoll "), this);
    auto *gl = new QVBoxLayout(GroupBox_Protokoll);
    auto *leiste = new QHBoxLayout;
    sbPrint = new TQZBitBtn(QStringLiteral("Meldungen ausdrucken"), GroupBox_Protokoll);
    sbPrint->setObjectName(QStringLiteral("sbPrint"));
    SpeedButton2 = new TQZBitBtn(QStringLiteral("Meldungen speichern"), GroupBox_Protokoll);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    leiste->addWidget(sbPrint);
    leiste->addWidget(SpeedButton2);
    leiste->addStretch();
    gl->addLayout(leiste);
    Memo1 = new QPlainTextEdit(GroupBox_Protokoll);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    gl->addWidget(Memo1, 1);
    Hauptlayout->insertWidget(2, GroupBox_Protokoll, 1);
    Button_OK->setVisible(false);
    Button_Cancel->setText(QStringLiteral("Schließen"));

    connect(Button2, &QPushButton::clicked, this, &TForm_Quendra_DB_Check::Untersuchung_Starten);
    connect(sbPrint, &QPushButton::clicked, this, [this] {
        qz::lookup::Drucke_Protokoll(this, QStringLiteral("Tarnholt-DB Update Protokoll"),
                                     QStringLiteral("Tarnholt-Quendra Import-Schnittstelle Protokoll"),
                                     QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy - h:mm:ss")),
                                     Protokoll());
    });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        // An unset function counts like a cancelled save dialog: the path stays empty and nothing
        // is written.
        const QString datei = Speicherdatei_Waehlen ? Speicherdatei_Waehlen(this) : QString();
        if (!datei.isEmpty())
            Meldungen_Speichern(datei);
    });
    resize(640, 560);
}

QStringList TForm_Quendra_DB_Check::Protokoll() const
{
    // An empty memo has to give an empty list. Splitting an empty text would give one empty line,
    // which would then stand at the top of the first run's protocol.
    const QString text = Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool TForm_Quendra_DB_Check::Meldungen_Speichern(const QString &Datei) const
{
    QFile f(Datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // Declared after the file, so the stream is destroyed first and flushes its buffer while the
    // file is still open.
    QTextStream s(&f);
    for (const QString &z : Protokoll())
        s << z << '\n';
    return true;
}

bool TForm_Quendra_DB_Check::Untersuchung_Starten()
{
    if (!m_modul.Oeffne_Datenbank(Edit_Quendra_Pfad->text()))
        return false;
    // The abort callback processes events, so a second click could otherwise start a nested run on
    // the same module.
    Button2->setEnabled(false);
    ProgressBar1->setMaximum(TQuendra_DB_Pruefung::Schritte);
    ProgressBar1->setValue(0);
    m_laeuft = true;
    // Set anew for each run, because an aborted run leaves "Abgebrochen" as the text of the bar.
    ProgressBar1->setFormat(QStringLiteral("%p %"));
    QStringList zeilen = Protokoll();
    // Marks where this run begins. With 12 lines from earlier runs the summary counts from index
    // 12 on.
    const qsizetype vorher = zeilen.size();
    bool fertig = false;
    try {
        const Pruefungslisten listen = m_dienste ? Pruefungslisten::Lade(*m_dienste) : Pruefungslisten();
        TQuendra_DB_Pruefung pruefung(m_modul, listen, zeilen);
        pruefung.Schritt = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
        // Processing events lets reject() run in the middle of the check. It sets m_geschlossen,
        // which this callback then returns as the wish to stop.
        pruefung.Abbruch = [this] {
            QApplication::processEvents();
            return m_geschlossen;
        };
        fertig = pruefung.Pruefe_Alle();
    } catch (const qz::lookup::Quellfehler &f) {
        // The error path does its own cleaning up, since it returns early. Lines found before the
        // error stay in the protocol; of the error text the first line goes there, and the message
        // box shows it in full.
        ProgressBar1->setFormat(QStringLiteral("Abgebrochen"));
        zeilen << QStringLiteral("Überprüfung abgebrochen: ") + f.text().section(QLatin1Char('\n'), 0, 0);
        Memo1->setPlainText(zeilen.join(QLatin1Char('\n')));
        m_modul.Schliesse_Datenbank();
        Button2->setEnabled(true);
        m_laeuft = false;
        qz::MessageDlg(f.text(), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    if (fertig) {
        // the summary: the findings, without the headings of the tables
        qsizetype meldungen = 0;
        // Example: a heading starting with "***" followed by two findings gives 2.
        for (qsizetype i = vorher; i < zeilen.size(); ++i)
            if (!zeilen.at(i).startsWith(QLatin1String("***")))
                ++meldungen;
        ProgressBar1->setValue(ProgressBar1->maximum());
        zeilen << (meldungen == 0
                       ? QStringLiteral("Überprüfung abgeschlossen: keine Beanstandungen.")
                       : QStringLiteral("Überprüfung abgeschlossen: %1 Beanstandungen, siehe oben.").arg(meldungen));
    }
    Memo1->setPlainText(zeilen.join(QLatin1Char('\n')));
    m_modul.Schliesse_Datenbank();
    Button2->setEnabled(true);
    m_laeuft = false;
    // m_laeuft is already false here. A run stopped by a close request now carries out the reject
    // that was held back.
    if (fertig)
        qz::MessageDlg(QStringLiteral("Überprüfung wurde abgeschlossen."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
    else if (m_geschlossen)
        TForm_StdDlg::reject();
    return fertig;
}

void TForm_Quendra_DB_Check::reject()
{
    if (m_laeuft) { // the run ends after the current row and closes the dialog
        m_geschlossen = true;
        return;
    }
    TForm_StdDlg::reject();
}

namespace qz::lookup {

namespace {

std::function<qz::Dienste *()> &dbcDienste()
{
    // A static inside the function is built at the first call, so binding works whatever the order
    // of static initialisation.
    static std::function<qz::Dienste *()> dienste;
    return dienste;
}

} // namespace

void Quendra_DB_Check_Anbinden(std::function<qz::Dienste *()> Dienste)
{
    dbcDienste() = std::move(Dienste);
}

void Quendra_DB_Check_Zeigen(QWidget *besitzer, const QString &Pfad)
{
    // The dialog keeps a reference to the module, so the module is declared first and outlives it.
    TDM_Quendra_DB_Check modul;
    // The services are fetched at each showing, not when bound. Without them the run works with
    // empty check lists.
    TForm_Quendra_DB_Check dialog(dbcDienste() ? dbcDienste()() : nullptr, modul, besitzer);
    dialog.Edit_Quendra_Pfad->setText(Pfad);
    dialog.exec();
}

} // namespace qz::lookup
