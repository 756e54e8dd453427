/*
 * Collects the request for a comparison rent from the contract, plot and building rows, and stores
 * the assumptions named in an answer. The request itself is made by a function object that is
 * registered through the reference from Vergleichsmiete_Dienst. It and the availability check
 * start out empty, so callers must test them first: calling an empty std::function throws.
 */
#include "buildings/vergleichsmiete.h"

#include "buildings/gebaeudefelder.h"
#include "core/dienste.h"
#include "platform/firebird/statement.h"

namespace qz::buildings {

namespace {

// A missing column and a null both give an empty text. Unlike vergleichsmiete_Zahl it does not
// check for an open, filled dataset; Anfrage does that beforehand.
QString vergleichsmiete_Text(const data::DataSet &ds, const char *spalte)
{
    const data::Field *f = ds.findField(QString::fromLatin1(spalte));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double vergleichsmiete_Zahl(const data::DataSet *ds, const char *spalte)
{
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    const data::Field *f = ds->findField(QString::fromLatin1(spalte));
    return f && !f->isNull() ? f->asFloat() : 0;
}

} // namespace

Vergleichsmietendienst &Vergleichsmiete_Dienst()
{
    static Vergleichsmietendienst dienst;
    return dienst;
}

std::function<bool()> &Vergleichsmiete_Verfuegbar()
{
    static std::function<bool()> verfuegbar;
    return verfuegbar;
}

QString Kein_Modul_Hinweis()
{
    return QStringLiteral("Vergleichsmieten können nicht abgerufen werden: In dieser Installation ist kein "
                          "Datenkiosk-Modul vorhanden.");
}

Vergleichsmietenanfrage Anfrage(const data::DataSet &Vertrag, const data::DataSet *Land, const data::DataSet &Gebaeude)
{
    Vergleichsmietenanfrage a;
    // Without a current row the defaults of the structure stay: key 0 and an empty address.
    if (Vertrag.isActive() && !Vertrag.isEmpty()) {
        a.Vertrag_ID = F(Vertrag, "ID").asInteger();
        a.Postleitzahl = vergleichsmiete_Text(Vertrag, "GR_POSTLEITZAHL");
        a.Ort = vergleichsmiete_Text(Vertrag, "GR_ORTSNAME");
        a.Strasse = vergleichsmiete_Text(Vertrag, "GR_STRASSE");
        a.Hausnummer = vergleichsmiete_Text(Vertrag, "GR_HAUSNUMMER");
    }
    if (Gebaeude.isActive() && !Gebaeude.isEmpty()) {
        a.Gebaeude_ID = F(Gebaeude, "ID").asInteger();
        a.Baujahr = static_cast<int>(vergleichsmiete_Zahl(&Gebaeude, "BAUJAHR"));
        a.Wohnflaeche = vergleichsmiete_Zahl(&Gebaeude, "FLAECHE_MEH_P");
    }
    // Land may be null, closed or empty; the land value is then 0.
    a.Bodenwert_QM = vergleichsmiete_Zahl(Land, "BRW_WERT");
    return a;
}

void Speichere_Annahmen(qz::Datenbankdienst &Datenbank, int Vertrag_ID, int Gebaeude_ID,
                        const Vergleichsmietenantwort &Antwort)
{
    // An answer with only a rent or a notice stores nothing and leaves an existing row as it is.
    if (Antwort.Ausstattung.isEmpty() && Antwort.Baujahr.isEmpty() && Antwort.Bodenwert.isEmpty())
        return;
    bool ok = false;
    // The whole text must be a number: " 1975 " gives 1975, while "ca. 1975" fails and is stored
    // as null.
    const int baujahr = Antwort.Baujahr.trimmed().toInt(&ok);
    std::unique_ptr<fb::Statement> s = Datenbank.Create_IBSQL();
    // A later answer for the same contract and building overwrites the earlier row, including with
    // nulls.
    s->setSql(QStringLiteral("UPDATE OR INSERT INTO DATENKIOSK (ID_AUFTRAG, ID_GEBAEUDE, ID_VERFAHREN, AUSSTATTUNG, "
                             "BAUJAHR, BODENWERT) VALUES (:AUFTRAG, :GEBAEUDE, 0, :AUSSTATTUNG, :BAUJAHR, :BODENWERT) "
                             "MATCHING (ID_AUFTRAG, ID_GEBAEUDE, ID_VERFAHREN)"));
    s->param(QStringLiteral("AUFTRAG")).setValue(Vertrag_ID);
    s->param(QStringLiteral("GEBAEUDE")).setValue(Gebaeude_ID);
    s->param(QStringLiteral("AUSSTATTUNG")).setValue(Antwort.Ausstattung.left(50));
    s->param(QStringLiteral("BAUJAHR")).setValue(ok ? QVariant(baujahr) : QVariant());
    s->param(QStringLiteral("BODENWERT")).setValue(Antwort.Bodenwert.left(20));
    s->execute();
    s->close();
}

} // namespace qz::buildings
