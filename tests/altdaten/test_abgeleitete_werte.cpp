// Every declared derived figure (core/abgeleitete_werte.h) and each of its
// captured inputs in turn: empty, not readable in the older file, and 0
// where 0 is no value. Each case is a contract of the example taken over
// from an older file with that input spoilt, saved unchanged through the
// entry window with every page shown and recalculated without options and
// with each option in turn. A figure that the declaration cannot compute
// then keeps its captured value on every road, and the save's protocol
// and the recalculation's name it. An input that is itself a declared
// figure is spoilt together with its own inputs, so that no road can make
// it again first; one that a road does make again from deeper captured data
// (the rents of the rental units) lets the figure be computed.

#include "altdaten/tdm_old_db_import.h"
#include "buildings/sachwertsummen.h"
#include "core/abgeleitete_werte.h"
#include "platform/odbc/odbcverbindung.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "tests/support/alle_speichern.h"
#include "tests/support/altquelle.h"
#include "tests/support/neuberechnung_aller.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/vertragsmodule.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <set>

using namespace qz;
namespace ab = qz::abgeleitet;

namespace {

constexpr int kVertraege = 40;

enum class Verdorben { Leer, Unlesbar, Null };
const char *verdorbenName(Verdorben v)
{
    return v == Verdorben::Leer ? "leer" : v == Verdorben::Unlesbar ? "unlesbar" : "0";
}

// One case: an input of a contract spoilt one way.
// A column set of the older file to a spoilt value.
struct Ziel {
    QString tabelle, spalten, wo, wert; // spalten: separated by commas
};

struct Fall {
    std::vector<Ziel> ziele;
    int quelle = 0; // the contract of the older file
    std::string tabelle; // the input's table, "GEBAEUDE_ALLE" for every building
    std::string spalten; // as the declaration names them
    QString gebaeude; // the building's key for a building's input
    Verdorben art = Verdorben::Leer;
    std::set<std::string> figuren; // "TABELLE.SPALTE" of the figures that take it
    int neu = 0; // the contract in the main database
    QStringList importzeilen;
    std::string name() const
    {
        return "Vertrag " + std::to_string(quelle) + ", " + tabelle + "." + spalten + " " + verdorbenName(art);
    }
};

bool operator<(const Fall &a, const Fall &b)
{
    return std::tie(a.quelle, a.tabelle, a.spalten, a.gebaeude, a.art)
           < std::tie(b.quelle, b.tabelle, b.spalten, b.gebaeude, b.art);
}

// Statements on a main database of the test's own, one per SQL text.
class Anweisungen
{
public:
    explicit Anweisungen(const QString &datei)
    {
        m_db.setDatabaseName(datei);
        m_db.open();
        m_t = std::make_unique<fb::Transaction>(&m_db);
    }
    fb::Statement &operator()(const QString &sql)
    {
        std::unique_ptr<fb::Statement> &s = m_s[sql];
        if (!s) {
            s = std::make_unique<fb::Statement>(&m_db, m_t.get());
            s->setSql(sql);
        }
        return *s;
    }

private:
    fb::Database m_db;
    std::unique_ptr<fb::Transaction> m_t;
    std::map<QString, std::unique_ptr<fb::Statement>> m_s;
};

ab::Figurenstand stand(const QString &datei, int vertrag)
{
    Anweisungen a(datei);
    return ab::Figurenstand_Lesen([&a](const QString &sql) -> fb::Statement & { return a(sql); }, vertrag);
}

// The value of a figure in a stand's row (its building's for a building's figure).
QVariant wertIn(const ab::Figurenstand &s, const std::string &tabelle, const QString &gebaeude, const char *spalte)
{
    for (const ab::Figurenstand::Zeile &z : s.zeilen)
        if (z.tabelle == tabelle && (tabelle != "GEBAEUDE" || z.schluessel == gebaeude)) {
            const auto it = z.werte.find(spalte);
            return it == z.werte.end() ? QVariant() : it->second;
        }
    return {};
}

// The key of the building of another copy of the contract that stands where
// the row's building stands among its own (the buildings in the order of
// their keys).
QString gebaeudeDes(const ab::Figurenstand &eigener, const ab::Figurenstand &anderer, const ab::Figurenstand::Zeile &z)
{
    if (z.tabelle != "GEBAEUDE")
        return {};
    std::vector<QString> eigene, andere;
    for (const ab::Figurenstand::Zeile &k : eigener.zeilen)
        if (k.tabelle == "GEBAEUDE")
            eigene.push_back(k.schluessel);
    for (const ab::Figurenstand::Zeile &k : anderer.zeilen)
        if (k.tabelle == "GEBAEUDE")
            andere.push_back(k.schluessel);
    const auto i = size_t(std::find(eigene.begin(), eigene.end(), z.schluessel) - eigene.begin());
    return i < andere.size() ? andere[i] : QString();
}

bool gleich(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return std::fabs(a.toDouble() - b.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(a.toDouble()));
}

class AbgeleiteteWerte : public test::AltdatenTest
{
protected:
    // The cases: for each declared figure the first contract of the example
    // that holds it and can compute it, and each captured input of the
    // figure there (an input that is a declared figure itself is left to
    // its own inputs); the cases of one contract and input are one.
    std::vector<Fall> faelle()
    {
        std::map<Fall, Fall> f;
        std::set<std::string> gedeckt;
        const test::Tabellenstand beispiel = test::Tabellenstand::Lesen(test::Beispieldatenbank(kVertraege));
        for (int id : test::Vertraege(beispiel)) {
            const ab::Figurenstand s = stand(test::Beispieldatenbank(kVertraege), id);
            for (const ab::Figurenstand::Zeile &z : s.zeilen)
                for (const ab::Figur &fig : ab::Figuren()) {
                    const std::string ort = std::string(fig.tabelle) + "." + fig.spalte;
                    if (z.tabelle != fig.tabelle || gedeckt.contains(ort))
                        continue;
                    // held and computable there
                    const std::unique_ptr<ab::Leser> leser = ab::Stand_Leser(s, z);
                    if (leser->Wert(fig.tabelle, fig.spalte).isNull() || !ab::Gilt(fig, *leser)
                        || !ab::Fehlende_Eingaben(fig, *leser).isEmpty())
                        continue;
                    gedeckt.insert(ort);
                    for (const ab::Eingabe &e : fig.eingaben) {
                        if (e.gilt && !e.gilt(*leser))
                            continue;
                        const std::string spalten = e.spalten;
                        if (std::string_view(e.tabelle) == "NHK_2010")
                            continue; // the older file holds no NHK 2010 record at all
                        for (Verdorben v : {Verdorben::Leer, Verdorben::Unlesbar, Verdorben::Null}) {
                            if (v == Verdorben::Null && !e.nullIstLeer)
                                continue;
                            Fall k;
                            k.quelle = id;
                            k.tabelle = e.tabelle;
                            k.spalten = spalten;
                            // the building of a building's figure, else the first one
                            k.gebaeude = z.tabelle == "GEBAEUDE" ? z.schluessel : erstesGebaeude(s);
                            k.art = v;
                            // a derived input is spoilt with its own inputs, so
                            // that no road can compute it again first
                            verderben(k, e, *leser, v, 0);
                            Fall &eintrag = f.try_emplace(k, k).first->second;
                            eintrag.figuren.insert(ort);
                        }
                    }
                }
        }
        // every declared figure has its case (the NHK 2010 values need a
        // record the older file cannot hold)
        for (const ab::Figur &fig : ab::Figuren()) {
            const std::string ort = std::string(fig.tabelle) + "." + fig.spalte;
            if (fig.option != ab::Option::NHK || std::string_view(fig.spalte) == "NHK_BAUPREISINDEX")
                EXPECT_TRUE(gedeckt.contains(ort)) << ort << " has no contract of the example to be tried on";
        }
        std::vector<Fall> alle;
        for (auto &[k, v] : f)
            alle.push_back(v);
        return alle;
    }

    static QString erstesGebaeude(const ab::Figurenstand &s)
    {
        for (const ab::Figurenstand::Zeile &z : s.zeilen)
            if (z.tabelle == "GEBAEUDE")
                return z.schluessel;
        return {};
    }

    // The older file with the input spoilt, the contract taken over under a
    // number of its own, and the older file as it was.
    // The columns that spoil an input one way in the older file: the input
    // (a sum of the Sachwert summary with the buildings that carry it) and,
    // for a derived one, its own inputs emptied.
    void verderben(Fall &f, const ab::Eingabe &e, const ab::Leser &leser, Verdorben art, int tiefe)
    {
        const QString wert = art == Verdorben::Leer       ? QStringLiteral("NULL")
                             : art == Verdorben::Unlesbar ? QStringLiteral("'k. A.'")
                                                          : QStringLiteral("0");
        const std::string_view t = e.tabelle;
        if (t == "NHK_2010")
            return; // the older file holds no NHK 2010 record
        QStringList spalten;
        if (std::string_view(e.spalten) == "*MENGE")
            spalten << QStringLiteral("FLAECHE") << QStringLiteral("KUBUS");
        else
            spalten = QString::fromLatin1(e.spalten).split(u'|');
        const QString tabelle = QString::fromLatin1(t == "GEBAEUDE_ALLE" ? "GEBAEUDE" : e.tabelle);
        const QString wo = tabelle == QLatin1String("GEBAEUDE") ? QStringLiteral("ID = %1").arg(f.gebaeude)
                           : tabelle == QLatin1String("VERTRAGSDATEN")
                               ? QStringLiteral("ID = %1").arg(f.quelle)
                               : QStringLiteral("ID_VERTRAGSDATEN = %1").arg(f.quelle);
        f.ziele.push_back({tabelle, spalten.join(u','), wo, wert});
        if (tabelle == QLatin1String("SACHWERT")) {
            QStringList summen;
            for (const QString &sp : std::as_const(spalten))
                for (const buildings::Sachwertsumme &summe : buildings::kSachwertsummen)
                    if (sp == QLatin1String(summe.spalte))
                        summen << sp;
            if (!summen.isEmpty())
                f.ziele.push_back({QStringLiteral("GEBAEUDE"), summen.join(u','),
                                   QStringLiteral("ID_VERTRAGSDATEN = %1").arg(f.quelle), wert});
        }
        // (a figure of an option is a captured input of the others)
        const ab::Figur *vor = ab::Figur_Von(e.tabelle, e.spalten);
        if (!vor || vor->option != ab::Option::Keine || !ab::Gilt(*vor, leser) || tiefe > 8)
            return;
        for (const ab::Eingabe &unter : vor->eingaben)
            if (!unter.gilt || unter.gilt(leser))
                verderben(f, unter, leser, Verdorben::Leer, tiefe + 1);
    }

    // The older file with the input spoilt, the contract taken over under a
    // number of its own, and the older file as it was.
    void uebernehmen(Fall &f, int nummer)
    {
        quelle.Abfrage(
            QStringLiteral("CREATE TABLE SICHERUNG AS SELECT * FROM VERTRAGSDATEN WHERE ID = %1").arg(f.quelle));
        std::vector<QString> sicherungen;
        for (const Ziel &z : f.ziele) {
            const QString s = QStringLiteral("S_%1").arg(sicherungen.size());
            quelle.Abfrage(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE %3").arg(s, z.tabelle, z.wo));
            sicherungen.push_back(s);
            QStringList setzen;
            for (const QString &sp : z.spalten.split(u','))
                setzen << sp + QStringLiteral(" = ") + z.wert;
            quelle.Abfrage(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(z.tabelle, setzen.join(QStringLiteral(", ")), z.wo));
        }
        quelle.Abfrage(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR = '%1', REG_NR = %1 WHERE ID = %2")
                           .arg(90000 + nummer)
                           .arg(f.quelle));
        EXPECT_TRUE(import->Open_Datenbank(datei));
        for (int i = 0; i < import->Anzahl(); ++i)
            if (import->Vertragswert(i, QStringLiteral("ID")).toInt() == f.quelle) {
                import->Gehe_Zu(i);
                import->Kopiere_Vertrag(f.importzeilen, false, QString());
            }
        import->Close_Datenbank();
        // the older file as it was (the last change first)
        for (size_t i = sicherungen.size(); i-- > 0;) {
            const Ziel &z = f.ziele[i];
            quelle.Abfrage(QStringLiteral("DELETE FROM %1 WHERE %2").arg(z.tabelle, z.wo));
            quelle.Abfrage(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(z.tabelle, sicherungen[i]));
            quelle.Abfrage(QStringLiteral("DROP TABLE %1").arg(sicherungen[i]));
        }
        quelle.Abfrage(QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID = %1").arg(f.quelle));
        quelle.Abfrage(QStringLiteral("INSERT INTO VERTRAGSDATEN SELECT * FROM SICHERUNG"));
        quelle.Abfrage(QStringLiteral("DROP TABLE SICHERUNG"));
        f.neu =
            scalar(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE REG_NR_STR = '%1'").arg(90000 + nummer)).toInt();
    }
};

} // namespace

TEST_F(AbgeleiteteWerte, EveryFigureWithAnInputMissingStaysAsCapturedOnEveryRoadAndIsNamed)
{
    quelleAnlegen(kVertraege);
    std::vector<Fall> faelle = this->faelle();
    ASSERT_FALSE(faelle.empty());
    for (size_t i = 0; i < faelle.size(); ++i)
        uebernehmen(faelle[i], int(i));

    // what each contract holds as taken over, and what the declaration
    // cannot compute there
    std::map<int, ab::Figurenstand> uebernommen;
    for (Fall &f : faelle) {
        SCOPED_TRACE(f.name());
        ASSERT_GT(f.neu, 0);
        // the spoilt input: a text the older file holds is named by the import
        uebernommen[f.neu] = stand(path(), f.neu);
        // a text the older file holds for a number or date is named by the
        // import and arrives empty: the contract is the one the empty input
        // gives (its save and recalculation are that case's)
        if (f.art == Verdorben::Unlesbar) {
            const QString zeilen = f.importzeilen.join(u'\n');
            EXPECT_TRUE(zeilen.contains(QStringLiteral("'k. A.'"))) << zeilen.toStdString();
            Fall leer = f;
            leer.art = Verdorben::Leer;
            const auto gleicher =
                std::find_if(faelle.begin(), faelle.end(), [&](const Fall &k) { return !(k < leer) && !(leer < k); });
            ASSERT_NE(gleicher, faelle.end());
            for (const ab::Figurenstand::Zeile &z : uebernommen[f.neu].zeilen)
                for (const auto &[spalte, wert] : z.werte)
                    if (z.tabelle != "VERTRAGSDATEN" || spalte != "ID")
                        EXPECT_TRUE(gleich(wert, wertIn(uebernommen[gleicher->neu], z.tabelle,
                                                        gebaeudeDes(uebernommen[f.neu], uebernommen[gleicher->neu], z),
                                                        spalte.c_str())))
                            << z.tabelle << '.' << spalte;
        }
        // the figures that take the input cannot be computed any more (the
        // figures of the options judged as with every option)
        const ab::Figurenzeilen z =
            ab::Figuren_Vergleichen(uebernommen[f.neu], uebernommen[f.neu], {},
                                    {ab::Option::GND, ab::Option::NHK, ab::Option::BWK, ab::Option::FBJ});
        // the figures that take the input are among them
        for (const std::string &ort : f.figuren) {
            const ab::Figur *fig = ab::Figur_Von(ort.substr(0, ort.find('.')), ort.substr(ort.find('.') + 1));
            ASSERT_NE(fig, nullptr);
            const QString name = QString::fromUtf8(fig->name) + QStringLiteral(" nicht neu berechnet");
            EXPECT_TRUE(
                std::any_of(z.belassen.begin(), z.belassen.end(), [&](const QString &x) { return x.contains(name); }))
                << ort << '\n'
                << z.belassen.join(u'\n').toStdString();
        }
    }
    // the captured figures left: unchanged on each road, and named
    // After a road: each figure that still cannot be computed (its input
    // not made again from deeper captured data on the way, as the rents of
    // the rental units) has kept its captured value, and the road's
    // protocol names it.
    const auto pruefen = [&](const char *weg, const std::function<QStringList(int)> &zeilen,
                             const QList<ab::Option> &optionen) {
        for (const Fall &f : faelle) {
            if (f.art == Verdorben::Unlesbar)
                continue;
            SCOPED_TRACE(std::string(weg) + ": " + f.name());
            const ab::Figurenstand jetzt = stand(path(), f.neu);
            const QStringList bleibt = ab::Figuren_Vergleichen(jetzt, jetzt, {}, optionen).belassen;
            const QStringList p = zeilen(f.neu);
            for (const QString &zeile : bleibt)
                EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](const QString &x) { return x.endsWith(zeile); }))
                    << zeile.toStdString() << "\n--\n"
                    << p.join(u'\n').toStdString();
            for (const ab::Figurenstand::Zeile &z : jetzt.zeilen)
                for (const ab::Figur &fig : ab::Figuren()) {
                    if (z.tabelle != fig.tabelle)
                        continue;
                    const QString vor =
                        z.tabelle == "GEBAEUDE" ? QStringLiteral("Gebäude '%1': ").arg(z.gebaeude) : QString();
                    const QString name = vor + QString::fromUtf8(fig.name) + QStringLiteral(" nicht neu berechnet");
                    if (std::none_of(bleibt.begin(), bleibt.end(),
                                     [&](const QString &x) { return x.startsWith(name); }))
                        continue;
                    const QVariant alt = wertIn(uebernommen[f.neu], z.tabelle, z.schluessel, fig.spalte);
                    const QVariant neu = wertIn(jetzt, z.tabelle, z.schluessel, fig.spalte);
                    EXPECT_TRUE(gleich(alt, neu))
                        << z.tabelle << '.' << fig.spalte << ' ' << z.schluessel.toStdString() << ": "
                        << alt.toString().toStdString() << " -> " << neu.toString().toStdString();
                }
        }
    };

    // an unchanged save through the entry window, every page shown
    const test::Tabellenstand vorher = test::Tabellenstand::Lesen(path());
    // (the window asks for a missing price or contract date before it
    // saves: those contracts are saved as the data modules save them)
    std::vector<int> ids, ohneMussfeld;
    for (const Fall &f : faelle) {
        if (f.art == Verdorben::Unlesbar)
            continue;
        const bool mussfeld = std::any_of(f.ziele.begin(), f.ziele.end(), [](const Ziel &z) {
            return z.tabelle == QLatin1String("VERTRAGSDATEN")
                   && (z.spalten.split(u',').contains(QStringLiteral("KAUFPREIS"))
                       || z.spalten.split(u',').contains(QStringLiteral("VERTRAGSDATUM")));
        });
        (mussfeld ? ohneMussfeld : ids).push_back(f.neu);
    }
    std::map<int, QStringList> speicherprotokoll;
    ASSERT_EQ(test::Im_Fenster_Speichern(programm->anbindung, dialogs, ids, &speicherprotokoll), int(ids.size()));
    for (const int id : ohneMussfeld) {
        dm->Speicherprotokoll_Zeigen = [&speicherprotokoll, id](const QStringList &z) { speicherprotokoll[id] << z; };
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, false));
        dm->Save_Vertrag();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
    }
    dm->Speicherprotokoll_Zeigen = nullptr;
    pruefen("Speichern", [&](int id) { return speicherprotokoll[id]; }, {});
    // a figure whose input the save cannot make again is not touched by it;
    // what the save does make again from deeper captured data (the rents and
    // areas of the rental units, the base year of the NHK model) or compute
    // from a captured input is the save's to do, and what it changed unasked
    // its protocol names (old and new)
    for (const test::Abweichung &a : test::Vergleichen(vorher, test::Tabellenstand::Lesen(path())))
        if (a.art != test::Abweichung::Geaendert)
            EXPECT_TRUE(test::Speichern_Darf(a) || a.tabelle == QLatin1String("NHK_2000")
                        || a.tabelle == QLatin1String("UNBEBAURLAND") || a.tabelle == QLatin1String("MEMOFELDER"))
                << a.Text().toStdString();

    // the recalculation without options and with each option: the figures
    // left stay as captured all the same
    recalc::Neuberechnungsoptionen jede[5];
    jede[1].GND = jede[2].NHK = jede[3].BWK = jede[4].FBJ = true;
    for (const recalc::Neuberechnungsoptionen &o : jede) {
        optionen = o;
        const test::Neuberechnung_Aller lauf(*dm, test::Tabellenstand::Lesen(path()));
        const std::string weg = "Neuberechnung " + std::to_string(o.GND) + std::to_string(o.NHK) + std::to_string(o.BWK)
                                + std::to_string(o.FBJ);
        QList<ab::Option> an;
        for (const auto &[gesetzt, option] : {std::pair {o.GND, ab::Option::GND}, std::pair {o.NHK, ab::Option::NHK},
                                              std::pair {o.BWK, ab::Option::BWK}, std::pair {o.FBJ, ab::Option::FBJ}})
            if (gesetzt)
                an << option;
        pruefen(
            weg.c_str(), [&](int id) { return lauf.Zeilen(id); }, an);
    }
}
