// Age, remaining useful life, fictitious year of construction, age
// depreciation and the differentiated value of the current building.

#include "buildings/tdm_gebaeude.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/gebaeudewert.h"
#include "buildings/herstellungskosten.h"
#include "buildings/nhk_gnd.h"
#include "buildings/rnd_assistent.h"
#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/ematherror.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace qz;
using qz::buildings::F;
using qz::buildings::Zahl;

namespace {

// A null flag counts as not set, just like 0; any other integer counts as set.
bool geba_Gesetzt(const data::Field &f)
{
    return !f.isNull() && f.asInteger() != 0;
}

// A finite value into the column; anything else leaves the column empty.
void geba_Setze(data::DataSet &g, const char *spalte, long double wert)
{
    // The test is made on the narrowed double because that is what gets stored: a value that is
    // finite only as long double would otherwise reach the column as infinity.
    if (std::isfinite(static_cast<double>(wert)))
        F(g, spalte).setAsFloat(static_cast<double>(wert));
    else
        F(g, spalte).clear();
}

} // namespace

void TDM_Gebaeude::Erzeuge_Feldfolgen()
{
    data::Query &g = *m_gebaeude;
    // the NHK value of a building mix follows the values of its two parts
    for (const char *teil : {"NHK10_BASIS1", "NHK10_BASIS2"})
        g.declareField(QString::fromLatin1(teil)).onChange = [this](data::Field &) {
            if (Nur_Lesen() || !Assigned_DM_NHK2010())
                return;
            data::Query &gb = *m_gebaeude;
            data::Query &n = DM_NHK2010()->IBQuery_NHK_2010();
            // The mix is computed only when the open NHK 2010 row is marked as a mix and belongs
            // to the current building; a row still open for another building would otherwise feed
            // its data into this one.
            if (n.isActive() && !n.isEmpty() && F(n, "FLAG_GEBAEUDEMIX").asInteger() == 1
                && F(n, "ID_GEBAEUDE").value() == F(gb, "ID").value())
                buildings::Berechne_Gebaeudemix_NHK(gb, n);
        };
    g.declareField(QStringLiteral("BAUJAHR")).onChange = [this](data::Field &) { BAUJAHRChange(); };
    g.declareField(QStringLiteral("RND")).onChange = [this](data::Field &f) {
        data::DataSet &ds = *m_gebaeude;
        // An RND that differs from RND_OLD no longer counts as the assistant's result, so the flag
        // drops to 0. A null RND is compared as 0, so clearing an RND of 60 while RND_OLD is 60
        // drops the flag too.
        const double rnd = f.isNull() ? 0.0 : f.asFloat();
        if (rnd != Zahl(ds, "RND_OLD") && !F(ds, "RND_AUS_ASSISTENT").isNull()
            && F(ds, "RND_AUS_ASSISTENT").asInteger() != 0)
            F(ds, "RND_AUS_ASSISTENT").setAsInteger(0);
    };
}

// Takes the year of the contract date as the valuation year. The result 0 means that there is no
// open contract row or no date; callers test for it before they subtract, since 0 - 1965 would
// pass for an age.
int TDM_Gebaeude::Bewertungsjahr() const
{
    data::Query *v = m_dm ? m_dm->IBQuery_Vertragsdaten.get() : nullptr;
    if (!v || !v->isActive() || v->isEmpty() || F(*v, "VERTRAGSDATUM").isNull())
        return 0;
    return F(*v, "VERTRAGSDATUM").asDate().year();
}

// Null while the NHK 2000 module does not exist. A query that is returned may still be closed or
// empty, so callers check for that as well.
data::Query *TDM_Gebaeude::NHK2000_Zeile() const
{
    return DM_NHK2000 ? &DM_NHK2000->IBQuery_NHK_2000() : nullptr;
}

// Accepts an empty year, 0 or a number of four digits, and clears the rest after a message. For
// 1965 the loop divides four times and counts 4; 65 gives 2 and is cleared.
void TDM_Gebaeude::Pruefe_Baujahr()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    data::Field &b = F(g, "BAUJAHR");
    // the decimal digits, the sign not counted
    int stellen = 0;
    // The year is widened to 64 bits before the absolute value is taken, because the smallest
    // 32-bit integer has no positive counterpart in 32 bits.
    for (qint64 rest = b.isNull() ? 0 : std::llabs(static_cast<qint64>(b.asInteger())); rest != 0; rest /= 10)
        ++stellen;
    if (stellen == 0 || stellen == 4)
        return;
    MessageDlg(QStringLiteral("Ungültige Eingabe für das Feld Baujahr!"), MessageType::Information, DialogButton::Ok);
    Edit_DataSet(g);
    b.clear();
}

// Carries a new year of construction over to the fictitious year, which is the BAUJAHR of the NHK
// 2000 row, and then renews ALTER_GEB. An empty fictitious year is filled without asking; for an
// existing one the user decides, unless the assistant is running. While the NHK 2000 query is
// closed nothing happens, and the age is not renewed either.
void TDM_Gebaeude::BAUJAHRChange()
{
    data::Query &g = *m_gebaeude;
    data::Query *n = NHK2000_Zeile();
    if (!n || !n->isActive() || Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    // only the record of this building (a new building has none yet)
    if (!n->isEmpty() && F(*n, "ID_GEBAEUDE").value() != F(g, "ID").value())
        return;
    const bool hatZeile = !n->isEmpty();
    const bool fiktivLeer = !hatZeile || F(*n, "BAUJAHR").isNull();
    const bool baujahr = !F(g, "BAUJAHR").isNull();
    if (fiktivLeer && baujahr) {
        if (hatZeile) {
            Edit_DataSet(*n);
            F(*n, "BAUJAHR").setAsInteger(F(g, "BAUJAHR").asInteger());
        }
    } else if (RND_Assistent_laeuft) {
        // With the running mark set, this call writes no year: it records the assistant as the
        // source of the remaining life and takes the mark away.
        Setze_fiktives_Baujahr();
    } else if (baujahr && !fiktivLeer) {
        if (MessageDlg(QStringLiteral("Sie haben das Baujahr geändert.\r\nSoll das fiktive Baujahr auch geändert "
                                      "werden?"),
                       MessageType::Information, DialogButton::Yes | DialogButton::No)
            == ModalResult::Yes) {
            data::Query *v = m_dm->IBQuery_Vertragsdaten.get();
            const int teilmarkt = v && v->isActive() && !v->isEmpty() ? F(*v, "VIEW_TEILMARKT").asInteger() : 0;
            // For VIEW_TEILMARKT 3 and 4 the fictitious year takes over the entered year directly;
            // otherwise it is derived from the remaining life.
            if (teilmarkt == 3 || teilmarkt == 4) {
                Edit_DataSet(*n);
                F(*n, "BAUJAHR").setAsInteger(F(g, "BAUJAHR").asInteger());
                Post_DataSet(*n);
            } else {
                Setze_fiktives_Baujahr();
            }
        }
    }
    Berechne_Alter_Geb();
}

// ALTER_GEB is the plain calendar age, 2020 - 1965 = 55, whereas GEB_ALTER can follow the
// fictitious year or the remaining life.
void TDM_Gebaeude::Berechne_Alter_Geb()
{
    data::Query &g = *m_gebaeude;
    const int y = Bewertungsjahr();
    if (Nur_Lesen() || y == 0 || !g.isActive() || g.isEmpty() || F(g, "BAUJAHR").isNull())
        return;
    Edit_DataSet(g);
    F(g, "ALTER_GEB").setAsInteger(y - F(g, "BAUJAHR").asInteger());
}

// Writes the fictitious year as contract year + RND - GND: 2020 + 50 - 80 = 1990, so the building
// counts as 30 years old. If RND is zero or GND is below one year, the year of construction is
// copied instead. The copied year is posted at once, while the derived one leaves the row in edit
// for a later post.
void TDM_Gebaeude::Setze_fiktives_Baujahr()
{
    data::Query &g = *m_gebaeude;
    const int y = Bewertungsjahr();
    if (y == 0 || !g.isActive() || g.isEmpty() || !DM_NHK2000)
        return;
    data::Query &n = *NHK2000_Zeile();
    if (!n.isActive()) {
        n.paramByName(QStringLiteral("ID")).setValue(F(g, "ID").value());
        n.open();
    }
    const bool zeile = !n.isEmpty();
    if (zeile && !Nur_Lesen())
        Edit_DataSet(n);
    // The first call after the mark was set only records where the remaining life came from. The
    // mark is taken away for read-only data too, so that it cannot swallow a later call.
    if (RND_Assistent_laeuft) {
        if (!Nur_Lesen()) {
            Edit_DataSet(g);
            F(g, "RND_AUS_ASSISTENT").setAsInteger(1);
        }
        RND_Assistent_laeuft = false;
        return;
    }
    if (Nur_Lesen())
        return;
    const long long gnd = static_cast<long long>(Zahl(g, "GND"));
    if (!Ist_Null(Zahl(g, "RND")) && gnd != 0) {
        if (geba_Gesetzt(F(g, "RND_AUS_ASSISTENT"))) {
            // The mark has to be set before the hidden run: a call of this method from within the
            // run then takes the early return above instead of starting the assistant once more.
            RND_Assistent_laeuft = true;
            Starte_RND_Assistent_verdeckt(y);
            // A post during the run, such as the one in Berechne_Baujahr_aus_RND, would have ended
            // the edit begun above.
            if (zeile)
                Edit_DataSet(n);
        }
        if (zeile) {
            // in 64 bits: a remaining life typed far too large stays a number
            const long long jahr = static_cast<long long>(Zahl(g, "RND")) + y - gnd;
            // The clamp comes before the narrowing to int: an RND of 100000 with 2020 and a GND of
            // 80 gives 101940 and is stored as 32767.
            F(n, "BAUJAHR").setAsInteger(static_cast<int>(std::clamp<long long>(jahr, -32768, 32767)));
        }
    } else if (zeile) {
        if (F(g, "BAUJAHR").isNull())
            F(n, "BAUJAHR").clear();
        else
            F(n, "BAUJAHR").setAsInteger(F(g, "BAUJAHR").asInteger());
        Post_DataSet(n);
    }
    Aktualisiere_Gebaeudeuebersicht();
}

// Serves buildings whose remaining life comes from the assistant, so the age follows from the two
// lives and not from the calendar. With GND 80, RND and RND_OLD 50 and a contract of 2020, the age
// is 30 and the fictitious year 1990. Unlike Setze_fiktives_Baujahr it needs an open NHK 2000 row
// and posts the derived year itself.
void TDM_Gebaeude::Berechne_Baujahr_aus_RND()
{
    data::Query &g = *m_gebaeude;
    data::Query *n = NHK2000_Zeile();
    if (Nur_Lesen() || !g.isActive() || g.isEmpty() || !geba_Gesetzt(F(g, "RND_AUS_ASSISTENT")) || !n || !n->isActive()
        || n->isEmpty() || F(g, "GND").isNull() || F(g, "RND").isNull())
        return;
    const int y = Bewertungsjahr();
    Edit_DataSet(g);
    F(g, "GEB_ALTER").setAsFloat(Zahl(g, "GND") - Zahl(g, "RND_OLD"));
    // without a contract date there is no year to count from
    if (y == 0)
        return;
    Edit_DataSet(*n);
    const long long jahr = static_cast<long long>(Zahl(g, "RND")) + y - static_cast<long long>(Zahl(g, "GND"));
    F(*n, "BAUJAHR").setAsInteger(static_cast<int>(std::clamp<long long>(jahr, -32768, 32767)));
    Post_DataSet(*n);
    Aktualisiere_Gebaeudeuebersicht();
}

// An assistant query that is already open is used as it stands; its parameter is set only when it
// has to be opened here.
void TDM_Gebaeude::Starte_RND_Assistent_verdeckt(int Stichtagsjahr)
{
    if (!m_dm)
        return;
    data::Query &r = IBQuery_RND_Bestimmung();
    if (!r.isActive()) {
        r.paramByName(QStringLiteral("ID")).setValue(F(*m_gebaeude, "ID").value());
        r.open();
    }
    buildings::RND_Assistent assistent(*this, m_dm->Dienste());
    assistent.Verdeckt_Berechnen(Stichtagsjahr);
}

// Keeps an age of 1 or more and otherwise computes it from the contract year. A fictitious year
// goes before the year of construction: 2020 with 1950 built and 1990 fictitious gives 30, not 70.
void TDM_Gebaeude::Berechne_Gebaeudealter()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    if (geba_Gesetzt(F(g, "RND_AUS_ASSISTENT"))) {
        Berechne_Baujahr_aus_RND();
        return;
    }
    const int y = Bewertungsjahr();
    if (Zahl(g, "GEB_ALTER") >= 1 || F(g, "BAUJAHR").asInteger() <= 0 || y == 0)
        return;
    Edit_DataSet(g);
    F(g, "GEB_ALTER").setAsInteger(y - F(g, "BAUJAHR").asInteger());
    data::Query *n = NHK2000_Zeile();
    int fiktiv = 0;
    // An open NHK 2000 query decides alone; if it has no row or no year, the age from the year of
    // construction stands. Get_Baujahr is asked only while that query is closed.
    if (n && n->isActive()) {
        if (!n->isEmpty() && !F(*n, "BAUJAHR").isNull())
            F(g, "GEB_ALTER").setAsInteger(y - F(*n, "BAUJAHR").asInteger());
    } else if (DM_NHK2000 && DM_NHK2000->Get_Baujahr(F(g, "ID").asInteger(), fiktiv)) {
        F(g, "GEB_ALTER").setAsInteger(y - fiktiv);
    }
}

// Brings three columns into line in a fixed order, because each step reads the one before: the age
// GEB_ALTER, the computed remaining life RND_OLD, then the applied remaining life RND, which may
// have been set by hand. The fictitious year comes last, since it is derived from RND.
void TDM_Gebaeude::Aktualisiere_Alter_und_RND(bool Alter_Eingegeben)
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty() || F(g, "GND").isNull())
        return;
    if (geba_Gesetzt(F(g, "RND_AUS_ASSISTENT"))) {
        Berechne_Baujahr_aus_RND();
        return;
    }
    Edit_DataSet(g);
    if (F(g, "BAUJAHR").asInteger() <= 0)
        return;
    const double gnd = Zahl(g, "GND");
    const double rndAlt = Zahl(g, "RND_OLD");
    const bool alterDa = !F(g, "GEB_ALTER").isNull();
    // A typed age stays; so does an age while no remaining life has been
    // determined yet (the total life alone says nothing about the age).
    // Otherwise the age follows the remaining life, or the year when the
    // two lives are equal.
    const bool ausJahr = gnd == rndAlt || (rndAlt <= 0 && !alterDa);
    // With GND 80 and RND_OLD 50 the age becomes 30. With RND_OLD 80 the difference would be 0, so
    // the age is taken from the years, 2020 - 1965 = 55. With RND_OLD 0 and an age present, no
    // branch writes and the age stays.
    if (Alter_Eingegeben && alterDa) {
        // kept as typed
    } else if (ausJahr) {
        // the age from the contract date; none without one
        if (const int y = Bewertungsjahr(); y != 0)
            F(g, "GEB_ALTER").setAsInteger(y - F(g, "BAUJAHR").asInteger());
    } else if (rndAlt > 0)
        F(g, "GEB_ALTER").setAsFloat(gnd - rndAlt);
    // the remaining life the age leaves
    if (!F(g, "GEB_ALTER").isNull()) {
        // An age beyond the total life leaves 0 and not a negative rest: GND 80 and age 95 give 0.
        const double r = std::max(0.0, gnd - Zahl(g, "GEB_ALTER"));
        // When the computed life goes from 50 to 45, an RND of 50 follows to 45, while an RND of
        // 60 stays.
        if (F(g, "RND_OLD").isNull() || r != rndAlt) {
            // an applied remaining life equal to the former computed one was not set by hand
            if (Ist_Null(Zahl(g, "RND")) || Zahl(g, "RND") == rndAlt)
                F(g, "RND").setAsFloat(r);
            F(g, "RND_OLD").setAsFloat(r);
        }
    }
    // Needed when RND_OLD was already right, so that the block above wrote nothing, but RND is
    // still zero.
    if (Ist_Null(Zahl(g, "RND")) && Zahl(g, "RND_OLD") > 0)
        F(g, "RND").setAsFloat(Zahl(g, "RND_OLD"));
    Setze_fiktives_Baujahr();
}

// Text that cannot be converted gives 1.0, the same as the default, so a broken setting does not
// stop the value calculation.
double TDM_Gebaeude::BKFR_Einstellung()
{
    QString text = QStringLiteral("1,00");
    if (m_dm) {
        TDBEinstellungen e;
        e.setIBDatabase(m_dm->IBDatabase_Quendra);
        text = e.ReadString(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), text);
    }
    try {
        // German number text, whatever the workstation's locale says
        return static_cast<double>(Betrag_aus_Text(text));
    } catch (const std::exception &) {
        return 1.0;
    }
}

// The percentage is written before the value is computed; Alterswertminderung_Vorbelegen then
// finds AWM_PROZ filled and does not prefill it.
void TDM_Gebaeude::Berechne_Alterswertminderung()
{
    if (Nur_Lesen())
        return;
    data::Query &g = *m_gebaeude;
    if (!g.isActive() || g.isEmpty())
        return;
    Edit_DataSet(g);
    const int modell = F(g, "AWM_ART").isNull() ? 0 : F(g, "AWM_ART").asInteger();
    // Both lives are cut to whole years, so 50.9 counts as 50. Without a result the stored
    // percentage stays.
    if (const auto p = buildings::AWM_Prozent(modell, std::trunc(Zahl(g, "GND")), std::trunc(Zahl(g, "RND"))))
        F(g, "AWM_PROZ").setAsFloat(*p);
    Berechne_Gebaeudewert();
    Setze_fiktives_Baujahr();
}

void TDM_Gebaeude::Berechne_AWM_Wert()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty())
        return;
    Edit_DataSet(g);
    geba_Setze(g, "AWM_WERT",
               buildings::Alterswertminderung_Betrag(Zahl(g, "AWM_PROZ"), Zahl(g, "HERSTELLUNGSWERT_IBNK")));
}

double TDM_Gebaeude::Alterswertminderungsfaktor()
{
    return buildings::Alterswertminderungsfaktor(Zahl(*m_gebaeude, "AWM_PROZ"));
}

// Fills what a first depreciation percentage needs, in order of dependence: age, total life,
// remaining lives, model, percentage. Filled columns are kept, and a filled AWM_PROZ ends it at
// once. GND 80 and age 30 give 50 for both RND_OLD and RND. The caller must have ruled out
// read-only data and an empty table, as Berechne_Gebaeudewert does.
void TDM_Gebaeude::Alterswertminderung_Vorbelegen()
{
    data::Query &g = *m_gebaeude;
    if (!F(g, "AWM_PROZ").isNull())
        return;
    Berechne_Gebaeudealter();
    Edit_DataSet(g);
    if (F(g, "GND").isNull()) {
        qz::Datenbankdienst &db = m_dm->Dienste().Datenbank;
        const int gnd = buildings::Ist_NHK2010(g) ? buildings::NHK2010_Berechne_GND(db, g)
                                                  : buildings::NHK2000_GND_Ermitteln(db, g).Ergebnis.value_or(-1);
        // A missing NHK 2000 result arrives as -1 and leaves GND empty, which ends the prefill
        // just below.
        if (gnd > 0)
            F(g, "GND").setAsInteger(gnd);
    }
    if (F(g, "GND").isNull() || F(g, "GEB_ALTER").isNull())
        return;
    if (F(g, "RND_OLD").isNull())
        F(g, "RND_OLD").setAsFloat(std::max(0.0, Zahl(g, "GND") - Zahl(g, "GEB_ALTER")));
    if (F(g, "RND").isNull())
        F(g, "RND").setAsFloat(Zahl(g, "RND_OLD"));
    if (F(g, "AWM_ART").isNull())
        F(g, "AWM_ART").setAsInteger(1);
    if (const auto p =
            buildings::AWM_Prozent(F(g, "AWM_ART").asInteger(), std::trunc(Zahl(g, "GND")), std::trunc(Zahl(g, "RND"))))
        F(g, "AWM_PROZ").setAsFloat(*p);
}

void TDM_Gebaeude::Berechne_Gebaeudewert()
{
    data::Query &g = *m_gebaeude;
    if (Nur_Lesen() || !g.isActive() || g.isEmpty() || F(g, "BERECHNUNGSART").asInteger() == 1)
        return;
    // The prefill has to run before the check that follows, because the depreciation it writes is
    // one of the values the check asks for.
    Alterswertminderung_Vorbelegen();
    // without its production cost or its depreciation the chain keeps what
    // was captured (the save's protocol names it)
    if (!abgeleitet::Berechenbar("GEBAEUDE", "GEBAEUDEWERT", *Werte()))
        return;
    buildings::Wertkette_Berechnen(g, BKFR_Einstellung());
}
