/*
 * Runs PostgreSQL statements through functions of a module loaded on demand and turns their return
 * codes into qz::Exception. Each object borrows one entry from a program-wide list of server
 * connections, chosen by a key of its connection data, and gives it back when destroyed. Queries
 * and changes share one path that opens the connection before the statement. A flag in the object
 * records an open transaction, which is rolled back before the entry passes to another object.
 */
#include "gis/postgis/tpostgisdbconnection.h"

#include "core/qzexception.h"
#include "gis/postgis/postgis_modul.h"
#include "platform/nachladen/stellvertreter.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>

#include <vector>

// The module's functions take Qt values by address and report failure as a number plus a text in
// the last argument, where they have one.
QZ_MODUL(modul, QZ_POSTGIS_MODUL, "libqt6sql6-psql", "Die PostGIS-Datenbank kann nicht erreicht werden")

QZ_STELLVERTRETER(modul(), int, qz_postgis_treiber, (), ())
QZ_STELLVERTRETER(modul(), void, qz_postgis_anlegen,
                  (const QString *n, const QString *s, int p, const QString *d, const QString *b, const QString *w),
                  (n, s, p, d, b, w))
QZ_STELLVERTRETER(modul(), void, qz_postgis_passwort, (const QString *n, const QString *w), (n, w))
QZ_STELLVERTRETER(modul(), void, qz_postgis_schliessen, (const QString *n), (n))
QZ_STELLVERTRETER(modul(), int, qz_postgis_oeffnen, (const QString *n, int r, QString *f), (n, r, f))
QZ_STELLVERTRETER(modul(), int, qz_postgis_ausfuehren,
                  (const QString *n, const QString *s, const QVariantList *w, QStringList *sp, QList<QVariantList> *z,
                   int *a, QString *f),
                  (n, s, w, sp, z, a, f))
QZ_STELLVERTRETER(modul(), int, qz_postgis_transaktion, (const QString *n, int s, QString *f), (n, s, f))

namespace {

// Gives qz_postgis_1, qz_postgis_2 and so on. Qt replaces a connection when its name is used
// again, so the names must not repeat.
QString neuerName()
{
    static QAtomicInt zaehler;
    return QStringLiteral("qz_postgis_%1").arg(zaehler.fetchAndAddRelaxed(1) + 1);
}

// Lets the key tell two passwords apart without holding either in plain text.
QString pruefwert(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Loads the module; a module that cannot be loaded says so as the
// connection's error.
void modulLaden()
{
    try {
        modul().Laden();
    } catch (const qz::Bibliothek::Fehler &e) {
        throw qz::Exception(QString::fromUtf8(e.what()));
    }
}

} // namespace

// One server connection of the program (Qt's named connection in the
// module, with its prepared statements).
struct TPostGISDBConnection::Verbindung {
    QString name;
    QString schluessel; // server, port, database, user, mode and password check
    // Set while an object holds the entry. Two objects on one entry would share a session and so
    // each other's transaction.
    bool belegt = false;
    void schliessen() { qz_postgis_schliessen(&name); }
};

namespace {

// The connections of the program; they live until it ends.
std::vector<std::unique_ptr<TPostGISDBConnection::Verbindung>> &verbindungen()
{
    // Allocated once and not freed, so no static destructor touches the connections at program
    // end. The unique_ptr elements keep each address stable while the vector grows, which
    // m_verbindung relies on.
    static auto *v = new std::vector<std::unique_ptr<TPostGISDBConnection::Verbindung>>;
    return *v;
}

} // namespace

QVariant TPostGISDBConnection::Zeile::wert(const QString &spalte) const
{
    // The lookup lowers only the requested name, so spalten must already be in lower case. An
    // unknown column gives an invalid QVariant, which text() turns into "" just like NULL.
    const qsizetype i = spalten.indexOf(spalte.toLower());
    return i < 0 ? QVariant() : werte.at(i);
}

QString TPostGISDBConnection::Zeile::text(const QString &spalte) const
{
    const QVariant v = wert(spalte);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 becomes "0.3". The C locale keeps
    // the point whatever the user's language.
    case QMetaType::Float: return QLocale::c().toString(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    default: return v.toString();
    }
}

TPostGISDBConnection::TPostGISDBConnection(const QString &server, const QString &port, const QString &datenbank,
                                           const QString &benutzer, const QString &passwort, bool nurLesen)
    : m_verbindung(nullptr)
    , m_server(server)
    , m_datenbank(datenbank)
    , m_benutzer(benutzer)
    , m_nurLesen(nurLesen)
{
    // Comes before the driver check, which answers false for a failed load too; this way the load
    // error keeps its own reason.
    modulLaden();
    if (!Treiber_Vorhanden())
        throw qz::Exception(QStringLiteral("Der PostgreSQL-Treiber (QPSQL) ist nicht installiert."));
    // An empty port stays -1, Qt's value for "not set". Otherwise 1 to 65535 is accepted; "0",
    // "65536" and "54a" raise.
    int p = -1;
    if (!port.trimmed().isEmpty()) {
        bool ok = false;
        p = port.trimmed().toInt(&ok);
        if (!ok || p <= 0 || p > 65535)
            throw qz::Exception(
                QStringLiteral("Der Port \"%1\" der PostGIS-Datenbank ist keine gültige Portnummer.").arg(port));
    }
    // The unit separator keeps neighbouring parts apart, so "ab" + "c" and "a" + "bc" give
    // different keys. The mode is part of the key, so a writing object does not get a read-only
    // session. The password check must stay last, because Setze_Passwort replaces the last part.
    const QString schluessel = QStringList {server.trimmed(),
                                            QString::number(p),
                                            datenbank,
                                            benutzer,
                                            nurLesen ? QStringLiteral("r") : QStringLiteral("w"),
                                            pruefwert(passwort)}
                                   .join(QChar(0x1F));
    for (const auto &v : verbindungen())
        if (!v->belegt && v->schluessel == schluessel) {
            m_verbindung = v.get();
            break;
        }
    if (!m_verbindung) {
        auto v = std::make_unique<Verbindung>();
        v->name = neuerName();
        v->schluessel = schluessel;
        const QString host = server.trimmed();
        qz_postgis_anlegen(&v->name, &host, p, &datenbank, &benutzer, &passwort);
        // Taken before the move, which leaves v empty.
        m_verbindung = v.get();
        verbindungen().push_back(std::move(v));
    }
    m_verbindung->belegt = true;
}

TPostGISDBConnection::~TPostGISDBConnection()
{
    // The rollback must come before the release, or the next holder would start inside this
    // object's transaction.
    Schliessen();
    m_verbindung->belegt = false;
}

bool TPostGISDBConnection::Treiber_Vorhanden()
{
    try {
        return qz_postgis_treiber() != 0;
    } catch (const qz::Bibliothek::Fehler &) {
        return false;
    }
}

void TPostGISDBConnection::Setze_Passwort(const QString &passwort)
{
    // The open transaction belongs to the session under the old password, so it ends first. The
    // key is then rewritten so that a later object with the new password finds this entry.
    Zuruecknehmen();
    qz_postgis_passwort(&m_verbindung->name, &passwort);
    QStringList teile = m_verbindung->schluessel.split(QChar(0x1F));
    teile.last() = pruefwert(passwort);
    m_verbindung->schluessel = teile.join(QChar(0x1F));
}

QString TPostGISDBConnection::beschreibung() const
{
    return QStringLiteral("\"%1\" auf \"%2\"").arg(m_datenbank, m_server);
}

void TPostGISDBConnection::Oeffnen()
{
    QString fehler;
    // Code 1 gets a message naming database and server; any other failure passes the module's text
    // on unchanged.
    const int r = qz_postgis_oeffnen(&m_verbindung->name, m_nurLesen ? 1 : 0, &fehler);
    if (r == 1)
        throw qz::Exception(
            QStringLiteral("Die Verbindung zur PostGIS-Datenbank %1 konnte nicht hergestellt werden:\r\n%2")
                .arg(beschreibung(), fehler));
    if (r != 0)
        throw qz::Exception(fehler);
}

// Common path of Abfrage and Ausfuehren; null pointers mean that no rows are wanted.
int TPostGISDBConnection::anweisung(const QString &sql, const QVariantList &werte, QStringList *spalten,
                                    QList<QVariantList> *zeilen)
{
    Oeffnen();
    int anzahl = 0;
    QString fehler;
    // Code 2 means the connection broke and its transaction with it, so the flag is cleared before
    // the exception and no rollback follows. A caller in the middle of a transaction must give up
    // its unit there, as the next statement runs on a new connection.
    const int r = qz_postgis_ausfuehren(&m_verbindung->name, &sql, &werte, spalten, zeilen, &anzahl, &fehler);
    // a broken connection is opened again by the next statement
    if (r == 2)
        m_transaktion = false;
    if (r != 0)
        throw qz::Exception(fehler);
    return anzahl;
}

QVector<TPostGISDBConnection::Zeile> TPostGISDBConnection::Abfrage(const QString &sql, const QVariantList &werte)
{
    QStringList spalten;
    QList<QVariantList> werteJeZeile;
    anweisung(sql, werte, &spalten, &werteJeZeile);
    QVector<Zeile> zeilen;
    zeilen.reserve(werteJeZeile.size());
    for (QVariantList &w : werteJeZeile)
        zeilen.push_back(Zeile {spalten, std::move(w)});
    return zeilen;
}

int TPostGISDBConnection::Ausfuehren(const QString &sql, const QVariantList &werte)
{
    return anweisung(sql, werte, nullptr, nullptr);
}

void TPostGISDBConnection::Starte_Transaktion()
{
    Oeffnen();
    QString fehler;
    if (qz_postgis_transaktion(&m_verbindung->name, 0, &fehler) != 0)
        throw qz::Exception(fehler);
    // Set only after the start succeeded, so a failed start leaves nothing for Zuruecknehmen to
    // do. The module's step codes are 0 start, 1 commit, 2 roll back.
    m_transaktion = true;
}

void TPostGISDBConnection::Bestaetigen()
{
    // Cleared first, so a failed commit is not followed by a rollback on closing.
    m_transaktion = false;
    QString fehler;
    if (qz_postgis_transaktion(&m_verbindung->name, 1, &fehler) != 0)
        throw qz::Exception(fehler);
}

void TPostGISDBConnection::Zuruecknehmen()
{
    if (!m_transaktion)
        return;
    m_transaktion = false;
    QString fehler;
    // The result is dropped because this also runs from the destructor, where an exception would
    // end the program.
    qz_postgis_transaktion(&m_verbindung->name, 2, &fehler);
}

void TPostGISDBConnection::Schliessen()
{
    // the server connection stays for the next object (a transaction left
    // open is taken back)
    Zuruecknehmen();
}

QString TPostGISDBConnection::Tabelle(const QString &name)
{
    // Admits "historie" and "kps.historie", but not "1abc", "a.b.c", quotes, blanks or umlauts.
    // Table names cannot be bound as values, so this check stands in for binding.
    static const QRegularExpression erlaubt(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    const QString n = name.trimmed();
    if (!erlaubt.match(n).hasMatch())
        throw qz::Exception(QStringLiteral("Der Tabellenname \"%1\" der SC-GIS-Einstellungen ist ungültig.").arg(name));
    // unquoted, as the server reads a name of the settings (folded to lower
    // case); what passes the check cannot end or extend the statement
    return n;
}
