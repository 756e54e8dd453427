#include "gis/postgis/tpostgisdbconnection.h"

#include "core/qzexception.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace {

const QString kTreiber = QStringLiteral("QPSQL");

QString neuerName()
{
    static QAtomicInt zaehler;
    return QStringLiteral("qz_postgis_%1").arg(zaehler.fetchAndAddRelaxed(1) + 1);
}

QString pruefwert(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString fehlertext(const QSqlError &e)
{
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

} // namespace

// One server connection of the program, with its prepared statements (by
// their text: a statement sent again is only executed).
struct TPostGISDBConnection::Verbindung {
    QString name;
    QString schluessel; // server, port, database, user, mode and password check
    bool belegt = false;
    std::map<QString, std::unique_ptr<QSqlQuery>> anweisungen;
    void schliessen()
    {
        anweisungen.clear();
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
};

namespace {

// The connections of the program; they live until it ends.
std::vector<std::unique_ptr<TPostGISDBConnection::Verbindung>> &verbindungen()
{
    static auto *v = new std::vector<std::unique_ptr<TPostGISDBConnection::Verbindung>>;
    return *v;
}

} // namespace

QVariant TPostGISDBConnection::Zeile::wert(const QString &spalte) const
{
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
    if (!Treiber_Vorhanden())
        throw qz::Exception(QStringLiteral("Der PostgreSQL-Treiber (QPSQL) ist nicht installiert."));
    int p = -1;
    if (!port.trimmed().isEmpty()) {
        bool ok = false;
        p = port.trimmed().toInt(&ok);
        if (!ok || p <= 0 || p > 65535)
            throw qz::Exception(
                QStringLiteral("Der Port \"%1\" der PostGIS-Datenbank ist keine gültige Portnummer.").arg(port));
    }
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
        QSqlDatabase db = QSqlDatabase::addDatabase(kTreiber, v->name);
        db.setHostName(server.trimmed());
        if (p > 0)
            db.setPort(p);
        db.setDatabaseName(datenbank);
        db.setUserName(benutzer);
        db.setPassword(passwort);
        db.setConnectOptions(QStringLiteral("connect_timeout=15"));
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        m_verbindung = v.get();
        verbindungen().push_back(std::move(v));
    }
    m_verbindung->belegt = true;
}

TPostGISDBConnection::~TPostGISDBConnection()
{
    Schliessen();
    m_verbindung->belegt = false;
}

bool TPostGISDBConnection::Treiber_Vorhanden()
{
    return QSqlDatabase::isDriverAvailable(kTreiber);
}

void TPostGISDBConnection::Setze_Passwort(const QString &passwort)
{
    Zuruecknehmen();
    m_verbindung->schliessen();
    QSqlDatabase::database(m_verbindung->name, false).setPassword(passwort);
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
    QSqlDatabase db = QSqlDatabase::database(m_verbindung->name, false);
    if (db.isOpen())
        return;
    if (!db.open())
        throw qz::Exception(
            QStringLiteral("Die Verbindung zur PostGIS-Datenbank %1 konnte nicht hergestellt werden:\r\n%2")
                .arg(beschreibung(), fehlertext(db.lastError())));
    if (m_nurLesen) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"))) {
            const QString text = fehlertext(q.lastError());
            db.close();
            throw qz::Exception(text);
        }
    }
}

QSqlQuery &TPostGISDBConnection::anweisung(const QString &sql, const QVariantList &werte)
{
    Oeffnen();
    std::unique_ptr<QSqlQuery> &q = m_verbindung->anweisungen[sql];
    if (!q) {
        auto neu = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_verbindung->name, false));
        neu->setForwardOnly(true);
        if (!neu->prepare(sql))
            throw qz::Exception(fehlertext(neu->lastError()));
        q = std::move(neu);
    }
    for (int i = 0; i < werte.size(); ++i)
        q->bindValue(i, werte.at(i));
    if (!q->exec()) {
        const QSqlError fehler = q->lastError();
        q->finish();
        // a broken connection is opened again by the next statement
        if (fehler.type() == QSqlError::ConnectionError || !QSqlDatabase::database(m_verbindung->name, false).isOpen()
            || QSqlDatabase::database(m_verbindung->name, false).lastError().type() == QSqlError::ConnectionError) {
            m_transaktion = false;
            m_verbindung->schliessen();
        }
        throw qz::Exception(fehlertext(fehler));
    }
    return *q;
}

QVector<TPostGISDBConnection::Zeile> TPostGISDBConnection::Abfrage(const QString &sql, const QVariantList &werte)
{
    QSqlQuery &q = anweisung(sql, werte);
    QVector<Zeile> zeilen;
    const QSqlRecord r = q.record();
    QStringList spalten;
    for (int i = 0; i < r.count(); ++i)
        spalten << r.fieldName(i).toLower();
    while (q.next()) {
        Zeile z;
        z.spalten = spalten;
        for (int i = 0; i < r.count(); ++i)
            z.werte << q.value(i);
        zeilen << z;
    }
    q.finish();
    return zeilen;
}

int TPostGISDBConnection::Ausfuehren(const QString &sql, const QVariantList &werte)
{
    QSqlQuery &q = anweisung(sql, werte);
    const int anzahl = q.numRowsAffected();
    q.finish();
    return anzahl;
}

void TPostGISDBConnection::Starte_Transaktion()
{
    Oeffnen();
    QSqlDatabase db = QSqlDatabase::database(m_verbindung->name, false);
    if (!db.transaction())
        throw qz::Exception(fehlertext(db.lastError()));
    m_transaktion = true;
}

void TPostGISDBConnection::Bestaetigen()
{
    QSqlDatabase db = QSqlDatabase::database(m_verbindung->name, false);
    m_transaktion = false;
    if (!db.commit())
        throw qz::Exception(fehlertext(db.lastError()));
}

void TPostGISDBConnection::Zuruecknehmen()
{
    if (!m_transaktion)
        return;
    m_transaktion = false;
    QSqlDatabase db = QSqlDatabase::database(m_verbindung->name, false);
    if (db.isOpen())
        db.rollback();
}

void TPostGISDBConnection::Schliessen()
{
    // the server connection stays for the next object (a transaction left
    // open is taken back)
    Zuruecknehmen();
}

QString TPostGISDBConnection::Tabelle(const QString &name)
{
    static const QRegularExpression erlaubt(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    const QString n = name.trimmed();
    if (!erlaubt.match(n).hasMatch())
        throw qz::Exception(QStringLiteral("Der Tabellenname \"%1\" der SC-GIS-Einstellungen ist ungültig.").arg(name));
    // unquoted, as the server reads a name of the settings (folded to lower
    // case); what passes the check cannot end or extend the statement
    return n;
}
