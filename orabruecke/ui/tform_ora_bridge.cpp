/*
 * Builds the bridge window and links its buttons to the database work. The visible part edits,
 * tests and saves the Oracle connection; a Firebird panel, the test pages and a compare button are
 * built as well but stay hidden. The slots read the edits and pass their texts to the
 * TDM_Ora_Bridge object in m_modul, and results come back as messages or edit texts. The Oracle
 * data can be saved only after a successful test. The Oracle connection is shared with the
 * synchronisation runs, so its settings are changed under its lock.
 */
#include "orabruecke/ui/tform_ora_bridge.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "orabruecke/brueckeneinstellungen.h"
#include "orabruecke/oracleabgleich.h"
#include "orabruecke/oracleverbindung.h"
#include "orabruecke/tdm_ora_bridge.h"
#include "platform/firebird/database.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QTabWidget>

#include <array>

using qz::orabruecke::Brueckeneinstellungen;
using qz::orabruecke::Oracleverbindung;

namespace {

const QString kNeueZeile = QStringLiteral("\r\n");

QLineEdit *feld(QFormLayout *l, const QString &beschriftung, const QString &name, QWidget *eltern, int laenge = 0)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(name);
    // A laenge of 0 keeps the default limit of the edit.
    if (laenge > 0)
        e->setMaxLength(laenge);
    l->addRow(beschriftung, e);
    return e;
}

// The five edits of a connection panel; the password is not shown.
void verbindungsfelder(QFormLayout *l, QWidget *eltern, const QString &praefix, std::array<QLineEdit **, 5> felder)
{
    // Both arrays and the pointers passed in follow the same order: host, port, database, user,
    // password. The prefix "le" and "Host" make the object name "leHost", and index 4 is the
    // password that gets masked. Lese_Verbindungsdaten uses another order, with the user first.
    static const char *const beschriftung[] = {"IP/ Host", "Port", "Datenbank", "Benutzer", "Passwort"};
    static const char *const name[] = {"Host", "Port", "DB", "User", "PW"};
    for (size_t i = 0; i < felder.size(); ++i)
        *felder[i] = feld(l, QString::fromLatin1(beschriftung[i]), praefix + QLatin1String(name[i]), eltern);
    (*felder[4])->setEchoMode(QLineEdit::Password);
}

} // namespace

std::function<int(TForm_Ora_Bridge &)> &TForm_Ora_Bridge::Zeigen()
{
    // Handed out by reference, so assigning to Zeigen() replaces the way Bruecke_Zeigen shows the
    // window from then on. The default runs it modally and returns the dialog result.
    static std::function<int(TForm_Ora_Bridge &)> z = [](TForm_Ora_Bridge &f) { return f.exec(); };
    return z;
}

TForm_Ora_Bridge::TForm_Ora_Bridge(qz::Datenbankdienst &Datenbank, const QString &Programmbenutzer, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_modul(std::make_unique<TDM_Ora_Bridge>(Datenbank, Programmbenutzer))
{
    setObjectName(QStringLiteral("Form_Ora_Bridge"));
    setWindowTitle(QStringLiteral("Oracle  Connection  Test"));

    auto *zeile = new QHBoxLayout;
    Panel_Oracle = new QGroupBox(QStringLiteral("Oracle Verbindungsdaten"), this);
    Panel_Oracle->setObjectName(QStringLiteral("Panel_Oracle"));
    auto *ol = new QFormLayout(Panel_Oracle);
    verbindungsfelder(ol, Panel_Oracle, QStringLiteral("le"), {&leHost, &lePort, &leDB, &leUser, &lePW});
    spbtnConnectToOracle = new TQZBitBtn(QStringLiteral("Verbindung testen"), Panel_Oracle);
    spbtnConnectToOracle->setObjectName(QStringLiteral("spbtnConnectToOracle"));
    spbtnSaveOracleConnection = new TQZBitBtn(QStringLiteral("Verbindungsdaten Speichern"), Panel_Oracle);
    spbtnSaveOracleConnection->setObjectName(QStringLiteral("spbtnSaveOracleConnection"));
    ol->addRow(spbtnConnectToOracle);
    ol->addRow(spbtnSaveOracleConnection);
    zeile->addWidget(Panel_Oracle);

    // the test area: built, never shown
    Panel_Firebird = new QGroupBox(QStringLiteral("Firebird"), this);
    Panel_Firebird->setObjectName(QStringLiteral("Panel_Firebird"));
    auto *fl = new QFormLayout(Panel_Firebird);
    verbindungsfelder(fl, Panel_Firebird, QStringLiteral("leFB"), {&leFBHost, &leFBPort, &leFBDB, &leFBUser, &leFBPW});
    spbtnConnectToFB = new TQZBitBtn(QStringLiteral("Verbinden (Firebird)"), Panel_Firebird);
    spbtnSaveFBConnectiondata = new TQZBitBtn(QStringLiteral("Verbindungsdaten speichern (Firebird)"), Panel_Firebird);
    lbFBStatus = new QLabel(Panel_Firebird);
    lbFBStatus->setStyleSheet(QStringLiteral("color: red"));
    fl->addRow(spbtnConnectToFB);
    fl->addRow(spbtnSaveFBConnectiondata);
    fl->addRow(lbFBStatus);
    Panel_Firebird->setVisible(false);
    zeile->addWidget(Panel_Firebird);
    // Positions 0, 1 and 2 of Hauptlayout go to the panels, the pages and the compare button,
    // which puts them above whatever the base dialog has already placed there.
    Hauptlayout->insertLayout(0, zeile);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Builds one test page, adds its edits to felder and ties its button to aktion. The edits go
    // in as key, easting, northing, number and year, the order in which TDM_Ora_Bridge expects the
    // values; Werte later reads them by position, so the columns must not be reordered here alone.
    const auto seite = [this](const QString &titel, const QString &knopf, bool schluesselNurLesen, bool alleNurLesen,
                              QList<QLineEdit *> &felder, void (TForm_Ora_Bridge::*aktion)()) {
        auto *w = new QWidget(PageControl1);
        auto *l = new QFormLayout(w);
        const struct {
            const char *text;
            int laenge;
        } spalten[] = {{"Vertragsnummer", 6}, {"Rechtswert", 15}, {"Hochwert", 15}, {"Reg. Nr.", 6}, {"Reg. Jahr", 4}};
        for (int i = 0; i < 5; ++i) {
            QLineEdit *e = feld(l, QString::fromUtf8(spalten[i].text), QString(), w, spalten[i].laenge);
            // "Einfügen" leaves all five edits open, "Ändern" locks only the key, because a change
            // must keep the row it belongs to, and "Löschen" locks them all.
            e->setReadOnly(alleNurLesen || (schluesselNurLesen && i == 0));
            felder << e;
        }
        auto *b = new TQZBitBtn(knopf, w);
        l->addRow(b);
        connect(b, &QPushButton::clicked, this, aktion);
        PageControl1->addTab(w, titel);
    };
    seite(QStringLiteral("Einfügen"), QStringLiteral("Daten Übernehmen"), false, false, Einfuegen,
          &TForm_Ora_Bridge::Daten_Uebernehmen);
    seite(QStringLiteral("Ändern"), QStringLiteral("Ändern"), true, false, Aendern, &TForm_Ora_Bridge::Daten_Aendern);
    seite(QStringLiteral("Löschen"), QStringLiteral("Löschen"), false, true, Loeschen,
          &TForm_Ora_Bridge::Daten_Loeschen);
    auto *median = new QWidget(PageControl1);
    auto *ml = new QFormLayout(median);
    edAnzahl = feld(ml, QStringLiteral("Anzahl"), QStringLiteral("edAnzahl"), median);
    edMedian = feld(ml, QStringLiteral("Median"), QStringLiteral("edMedian"), median);
    auto *mb = new TQZBitBtn(QStringLiteral("Median"), median);
    ml->addRow(mb);
    connect(mb, &QPushButton::clicked, this, &TForm_Ora_Bridge::Median_Test);
    PageControl1->addTab(median, QStringLiteral("Median"));
    spbtnDatenabgleichen = new TQZBitBtn(QStringLiteral("Daten abgleichen"), this);
    spbtnDatenabgleichen->setObjectName(QStringLiteral("spbtnDatenabgleichen"));
    PageControl1->setVisible(false);
    spbtnDatenabgleichen->setVisible(false);
    Hauptlayout->insertWidget(1, PageControl1);
    Hauptlayout->insertWidget(2, spbtnDatenabgleichen);

    Button_OK->setText(QStringLiteral("&OK"));
    // With Cancel hidden, OK is the button left for closing; the connection data is saved by its
    // own button, not by OK.
    Button_Cancel->setVisible(false);
    Button_FHelp->setToolTip(QStringLiteral("fachbezogene Hilfe"));

    // Each save button is enabled only by a successful connect in its own panel, see
    // Teste_Oracle_Verbindung and Verbinde_Firebird.
    spbtnSaveOracleConnection->setEnabled(false);
    spbtnSaveFBConnectiondata->setEnabled(false);
    spbtnDatenabgleichen->setEnabled(false);
    connect(spbtnConnectToOracle, &QPushButton::clicked, this, &TForm_Ora_Bridge::Teste_Oracle_Verbindung);
    connect(spbtnSaveOracleConnection, &QPushButton::clicked, this, &TForm_Ora_Bridge::Speichere_Oracle_Verbindung);
    connect(spbtnConnectToFB, &QPushButton::clicked, this, &TForm_Ora_Bridge::Verbinde_Firebird);
    connect(spbtnSaveFBConnectiondata, &QPushButton::clicked, this, &TForm_Ora_Bridge::Speichere_Firebird);
    // The lambda keeps a reference to Datenbank, so the service must outlive the window. With this
    // as the context object the connection ends together with the window.
    connect(spbtnDatenabgleichen, &QPushButton::clicked, this, [&Datenbank] {
        qz::orabruecke::Starte_Vergleich(Datenbank, [](const QString &text) { qz::ShowMessage(text); });
    });

    // the stored connection (a missing table leaves the edits empty)
    const QStringList werte = m_modul->Lese_Verbindungsdaten(QStringLiteral("ORA"));
    // Five values mean that the row was found. They come as user, password, host, port and
    // database; index 1 is skipped because the password is kept in the secret store and read from
    // there.
    if (werte.size() == 5) {
        leUser->setText(werte.at(0));
        leHost->setText(werte.at(2));
        lePort->setText(werte.at(3));
        leDB->setText(werte.at(4));
        lePW->setText(Brueckeneinstellungen::Oracle_Passwort());
    }
    // The Firebird data comes from the bridge settings and not from the connection table, so it
    // can be filled in even when that table is missing.
    const Brueckeneinstellungen::Firebird fb = Brueckeneinstellungen::Lese_Firebird();
    if (fb.Vorhanden) {
        leFBUser->setText(fb.Benutzer);
        leFBPW->setText(fb.Passwort);
        leFBHost->setText(fb.Host);
        leFBPort->setText(fb.Port);
        leFBDB->setText(fb.Datenbank);
    }
    // Done last, when the edits are in place and the test area is hidden, so that the size fits
    // what is shown.
    adjustSize();
}

// Defined here and not in the class because deleting through the unique_ptr members needs the
// complete types, which the includes above provide.
TForm_Ora_Bridge::~TForm_Ora_Bridge() = default;

// Bruecke_Zeigen calls this after the constructor, which has by then already tried to read the
// stored row. On the first use the edits therefore start empty, and the table exists by the time
// something is saved.
void TForm_Ora_Bridge::Lege_Verbindungstabelle_an()
{
    m_modul->Lege_Verbindungstabelle_an();
}

QString TForm_Ora_Bridge::Get_Fehlertext() const
{
    return m_modul->Get_Fehlertext();
}

void TForm_Ora_Bridge::Teste_Oracle_Verbindung()
{
    Oracleverbindung &o = Oracleverbindung::Gemeinsam();
    const Brueckeneinstellungen e = Brueckeneinstellungen::Lesen();
    {
        // A synchronisation run holds this lock from start to end, so a click during a run waits
        // here until it is over. The lock covers the two settings and is released before the test
        // call.
        QMutexLocker sperre(&o.Sperre());
        o.Treiber = e.Treiber;
        o.Datenbankattribut = e.Datenbankattribut;
    }
    // Tests what stands in the edits now, not the stored row, so new values can be tried before
    // they are saved.
    const QString fehler = TDM_Ora_Bridge::Teste_Oracle_Verbindung(
        o, Oracleverbindung::DataBase(leHost->text(), lePort->text(), leDB->text()), leUser->text(), lePW->text());
    if (fehler.isEmpty()) {
        qz::ShowMessage(QStringLiteral("Verbindung erfolgreich getestet."));
        spbtnSaveOracleConnection->setEnabled(true);
    } else {
        qz::ShowMessage(QStringLiteral("Fehler beim Verbinden zur Oracle-Datenbank:") + kNeueZeile + fehler);
    }
}

void TForm_Ora_Bridge::Speichere_Oracle_Verbindung()
{
    if (!m_modul->Verbunden()) {
        qz::ShowMessage(QStringLiteral("Fehler: Sie haben noch keine Verbindung zur QUENDRA-Datenbank."));
        return;
    }
    // The row is written first. If that fails, the secret store is left alone, so the old row and
    // the old password still belong together; the error goes to the error text and no message is
    // shown here.
    if (!m_modul->saveconnectiondata(QStringLiteral("ORA"), leUser->text(), lePW->text(), leHost->text(),
                                     lePort->text(), leDB->text()))
        return;
    // The password goes to the secret store separately, after the row. When this step fails, its
    // message replaces the one about success.
    try {
        Brueckeneinstellungen::Setze_Oracle_Passwort(lePW->text());
    } catch (const std::exception &e) {
        qz::MessageDlg(QString::fromUtf8(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    qz::ShowMessage(QStringLiteral("Die Verbindungsdaten zur Oracle-Datenbank wurden gespeichert."));
}

void TForm_Ora_Bridge::Verbinde_Firebird()
{
    const QString host = leFBHost->text().trimmed();
    const QString port = leFBPort->text().trimmed();
    const QString db = leFBDB->text().trimmed();
    // Host "srv", port "3050" and database "main.fdb" give "srv/3050:main.fdb"; without the port
    // it is "srv:main.fdb", and without host and port just "main.fdb". Other combinations, such as
    // a port without a host, leave the name empty.
    QString name;
    if (!host.isEmpty() && !port.isEmpty() && !db.isEmpty())
        name = host + QLatin1Char('/') + port + QLatin1Char(':') + db;
    else if (!host.isEmpty() && port.isEmpty() && !db.isEmpty())
        name = host + QLatin1Char(':') + db;
    else if (host.isEmpty() && port.isEmpty())
        name = db;
    try {
        // a connection of the panel's own: the program's main connection
        // stays as it is
        m_firebird = std::make_unique<qz::fb::Database>();
        m_firebird->setParams({QStringLiteral("user_name=") + leFBUser->text(),
                               QStringLiteral("password=") + leFBPW->text(), QStringLiteral("lc_ctype=WIN1252")});
        m_firebird->setDatabaseName(name);
        m_firebird->open();
        Panel_Firebird->setTitle(QStringLiteral("FireBird (Verbunden)"));
        spbtnSaveFBConnectiondata->setEnabled(true);
        spbtnConnectToOracle->setEnabled(true);
        // m_modul works on the database service given to the constructor and not on m_firebird, so
        // these two calls act on the program's database. If one of them throws, the text appears
        // in lbFBStatus.
        m_modul->Lege_Verbindungstabelle_an();
        m_modul->InsertFromVertragsdatenToVertragtest();
        lbFBStatus->clear();
    } catch (const std::exception &e) {
        lbFBStatus->setText(QStringLiteral("Exception: ") + QString::fromUtf8(e.what()));
    }
}

void TForm_Ora_Bridge::Speichere_Firebird()
{
    Brueckeneinstellungen::Firebird f;
    f.Benutzer = leFBUser->text();
    f.Passwort = leFBPW->text();
    f.Host = leFBHost->text();
    f.Port = leFBPort->text();
    f.Datenbank = leFBDB->text();
    // A blank port is accepted, as Verbinde_Firebird can build a name without one. Any other blank
    // field ends the saving without a message. trimmed() serves the test only; the texts are
    // stored as typed.
    if (f.Benutzer.trimmed().isEmpty() || f.Passwort.trimmed().isEmpty() || f.Host.trimmed().isEmpty()
        || f.Datenbank.trimmed().isEmpty())
        return;
    Brueckeneinstellungen::Schreibe_Firebird(f);
}

QStringList TForm_Ora_Bridge::Werte(const QList<QLineEdit *> &Felder) const
{
    // Returns the texts untrimmed in the order of the list; for a test page these are key,
    // easting, northing, number and year.
    QStringList w;
    for (QLineEdit *e : Felder)
        w << e->text();
    return w;
}

void TForm_Ora_Bridge::Daten_Uebernehmen()
{
    // The texts are copied before the edits are cleared. The call returns no result, so the edits
    // are emptied whatever came of it.
    m_modul->Daten_Uebernehmen(Oracleverbindung::Gemeinsam(), Werte(Einfuegen));
    for (QLineEdit *e : Einfuegen)
        e->clear();
}

void TForm_Ora_Bridge::Daten_Loeschen()
{
    m_modul->Daten_Loeschen(Oracleverbindung::Gemeinsam(), Werte(Loeschen));
    for (QLineEdit *e : Einfuegen)
        e->clear();
}

void TForm_Ora_Bridge::Daten_Aendern()
{
    const QStringList neu = Werte(Aendern);
    // The old values identify the row, so without all five nothing happens. Oracle is touched only
    // after the update in the main database has succeeded, and under the lock, since a run may be
    // using the same connection.
    if (FAlteWerte.size() == 5 && m_modul->UpdateVertragtest(FAlteWerte, neu)) {
        QMutexLocker sperre(&Oracleverbindung::Gemeinsam().Sperre());
        m_modul->UpdateInOracle(Oracleverbindung::Gemeinsam(), FAlteWerte, neu);
        // The new values become the old ones, so a second change looks for the row as it is stored
        // now.
        FAlteWerte = neu;
    }
}

void TForm_Ora_Bridge::Median_Test()
{
    QString anzahl;
    QString median;
    // Both results arrive as text and are shown as they are; what Median leaves unset appears as
    // an empty edit.
    m_modul->Median(anzahl, median);
    edAnzahl->setText(anzahl);
    edMedian->setText(median);
}
