/*
 * Reads the object types of catalogue fields and masks once, in the constructor, and then answers
 * lookups from two hashes without touching the database again. Lesen fills both hashes with the
 * same grouped query, differing in table and key column.
 */
#include "search/fields/tfeldauswahlobjektarten.h"

#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tibquerytransaction.h"
#include "core/tintegerliste.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"

TFeldauswahlObjektarten::TFeldauswahlObjektarten(qz::Datenbankdienst &datenbank)
{
    Lesen(datenbank, QStringLiteral("ID_N_FELDAUSWAHL_FELD"), QStringLiteral("N_FELDAUSWAHL_FELD_ART"), m_felder);
    Lesen(datenbank, QStringLiteral("ID_N_FELDAUSWAHL_MASKE"), QStringLiteral("N_FELDAUSWAHL_MASKE_ART"), m_masken);
}

TFeldauswahlObjektarten::~TFeldauswahlObjektarten() = default;

void TFeldauswahlObjektarten::Lesen(qz::Datenbankdienst &datenbank, const QString &spalte, const QString &tabelle,
                                    Liste &ziel)
{
    // column and table are the two fixed names above
    std::unique_ptr<TIBQueryTransaction> q = datenbank.Create_IBQueryTransaction();
    q->GetSQL().setLines(
        {QStringLiteral("SELECT %1 as id, LIST(TEILMARKT) AS TeilmarktList, LIST(OBJEKTART) AS ObjektartList")
             .arg(spalte),
         QStringLiteral("FROM %1").arg(tabelle), QStringLiteral("GROUP BY id")});
    // Each result row is one field or mask with its object types joined by commas: "1,3,7" becomes
    // three entries. The alias is looked up in upper case because Firebird folds unquoted names.
    q->Open();
    for (; !q->GetEof(); q->Next()) {
        auto liste = std::make_shared<TIntegerListe>();
        const QStringList teile = q->FieldByName(QStringLiteral("OBJEKTARTLIST")).asString().split(QLatin1Char(','));
        for (const QString &t : teile) {
            bool ok = false;
            const int art = t.trimmed().toInt(&ok);
            // One unreadable part raises and so ends the whole construction.
            if (!ok)
                throw qz::Exception(QStringLiteral("'") + t + QStringLiteral("' ist kein gültiger Integerwert."));
            liste->Hinzufuegen(art);
        }
        ziel.insert(q->FieldByName(QStringLiteral("ID")).asInteger(), liste);
    }
    q->Rollback();
}

const TIntegerListe *TFeldauswahlObjektarten::Objektarten_Feld(int feldId) const
{
    // The hash keeps the list alive, so the returned pointer is valid as long as this object and
    // must not be deleted.
    return m_felder.value(feldId).get();
}

const TIntegerListe *TFeldauswahlObjektarten::Objektarten_Maske(int maskeId) const
{
    return m_masken.value(maskeId).get();
}
