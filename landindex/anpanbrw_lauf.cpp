/*
 * Recalculates the land row of one contract per call from shared settings and reports the outcome
 * as protocol lines. Vertrag checks the user's right and the lock, opens the row through the
 * module, takes in a base value if asked, copies the settings, calculates, and then posts and
 * closes. A refused base value or an exception discards the row instead of storing it. Which
 * settings are copied, under what condition and as what type is held in a table, not in code.
 */
#include "landindex/anpanbrw_lauf.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/evertragexistiertnicht.h"
#include "core/qzexception.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "platform/data/dataset.h"
#include "platform/data/query.h"
#include "platform/text/ausnahmeprotokoll.h"

using qz::data::DataSet;
using qz::data::Field;

namespace qz::landindex {

namespace {

// When a setting is copied into the contract's land row.
enum class Wann {
    Immer, // always (an empty number as 0)
    Gefuellt, // when the setting is not empty
    Individuell, // when not empty and the method of its characteristic is "individuell"
    Positiv, // when greater than 0
};
// Decides what an empty setting becomes: Text clears the target column, while Ganz and Zahl write
// 0.
enum class Art { Text, Ganz, Zahl };

// One column to copy. An entry with Wann::Individuell must name its method column; the other
// conditions do not read it.
struct Vorgabe {
    const char *spalte;
    Art art;
    Wann wann;
    const char *methode = nullptr; // the method column of Wann::Individuell
};

// A column that is not listed keeps the contract's value during the copy. The conditions look only
// at the settings row, so the order of the entries does not matter.
constexpr Vorgabe kVorgaben[] = {
    {"ANP_ZUSCHLAEGE", Art::Zahl, Wann::Gefuellt},
    {"BRW_NICHTENTHBEITR_FLAG", Art::Ganz, Wann::Immer},
    {"BRW_NICHTENTHBEITR", Art::Zahl, Wann::Gefuellt},
    {"BP_ANP_GFZ_BWO", Art::Zahl, Wann::Individuell, "BP_ANP_GFZ_ART2"},
    {"BP_ANP_GFZ10_NORM", Art::Zahl, Wann::Individuell, "BP_ANP_GFZ_ART2"},
    {"BP_ANP_GFZ_VGO", Art::Zahl, Wann::Individuell, "BP_ANP_GFZ_ART2"},
    {"BP_ANP_GFZ_PROPSATZ", Art::Zahl, Wann::Immer},
    {"BP_ANP_GRZ_BWO", Art::Zahl, Wann::Individuell, "BP_ANP_GRZ_ART2"},
    {"BP_ANP_GRZ_VGO", Art::Zahl, Wann::Individuell, "BP_ANP_GRZ_ART2"},
    {"BP_ANP_FLAECHE_BWO", Art::Zahl, Wann::Individuell, "BP_ANP_FLAECHE_ART2"},
    {"BP_ANP_FLAECHE_VGO", Art::Zahl, Wann::Individuell, "BP_ANP_FLAECHE_ART2"},
    {"BRW_BABEITRAEGE", Art::Ganz, Wann::Positiv},
    {"KAUFPREIS_BABEITRAEGE", Art::Ganz, Wann::Positiv},
    {"BP_ANP_GFZ_QUELLE", Art::Text, Wann::Immer},
    {"BP_ANP_GFZ_GRUPPE", Art::Text, Wann::Immer},
    {"BP_ANP_GRZ_QUELLE", Art::Text, Wann::Immer},
    {"BP_ANP_GRZ_GRUPPE", Art::Text, Wann::Immer},
    {"BP_ANP_FLAECHE_QUELLE", Art::Text, Wann::Immer},
    {"BP_ANP_FLAECHE_GRUPPE", Art::Text, Wann::Immer},
    {"BP_ANP_BAULNUTZ_GRUPPE", Art::Text, Wann::Immer},
    {"BP_ANP_BAULNUTZ_QUELLE", Art::Text, Wann::Immer},
    {"BP_ANP_BAUWEISE_GRUPPE", Art::Text, Wann::Immer},
    {"BP_ANP_BAUWEISE_QUELLE", Art::Text, Wann::Immer},
    {"BP_ANP_ZUSCHLAEGE_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANPASSUNG_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_LAGE_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_GFZ_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_GRZ_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_FLAECHE_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_BAULNUTZ_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_BAUWEISE_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_GRDSTFORM_FLAG", Art::Ganz, Wann::Immer},
    {"BP_ANP_GFZ_ART2", Art::Ganz, Wann::Immer},
    {"BP_ANP_GRZ_ART2", Art::Ganz, Wann::Immer},
    {"BP_ANP_FLAECHE_ART2", Art::Ganz, Wann::Immer},
};

// An absent column and a null both count as no match, so settings that lack a flag or method leave
// that option off instead of failing.
bool alGanz(const DataSet &ds, const char *name, int soll)
{
    const Field *f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() && f->asInteger() == soll;
}

const QString kTrenner = QStringLiteral("*****************************");

} // namespace

AnpAnBRW_Lauf::AnpAnBRW_Lauf(qz::Dienste &Dienste, TDM_Bodenpreisindex &modul)
    : m_dienste(Dienste)
    , m_modul(modul)
{ }

bool AnpAnBRW_Lauf::Berechtigt(const qz::Anmeldedienst &Anmeldung, QString &Meldung)
{
    Meldung.clear();
    if (Anmeldung.Hat_Recht(qz::Benutzerrecht::Vertraege_Neuberechnen))
        return true;
    Meldung = QStringLiteral("Sie haben keine Berechtigung für die Neuberechnung mehrerer Verträge.");
    return false;
}

// Works through kVorgaben and leaves Land in edit state; the caller posts. For example,
// BP_ANP_GFZ_BWO = 1.2 is copied when the settings hold BP_ANP_GFZ_ART2 = 4; with 1 the contract
// keeps its own factor. An empty BP_ANP_GFZ_PROPSATZ, by contrast, overwrites the contract's value
// with 0.
void AnpAnBRW_Lauf::Vorgaben_Uebernehmen(const DataSet &Vorgaben, DataSet &Land)
{
    Edit_DataSet(Land);
    for (const Vorgabe &v : kVorgaben) {
        const QString name = QString::fromLatin1(v.spalte);
        const Field *von = Vorgaben.findField(name);
        Field *nach = Land.findField(name);
        // Both rows need the column, so settings with fewer columns than the land row can be used.
        if (!von || !nach)
            continue;
        // Here continue drops the column and goes on to the next table entry, while break leaves
        // the switch and reaches the copy below.
        switch (v.wann) {
        case Wann::Immer: break;
        case Wann::Gefuellt:
            if (von->isNull())
                continue;
            break;
        case Wann::Individuell:
            if (von->isNull() || !alGanz(Vorgaben, v.methode, 4))
                continue;
            break;
        case Wann::Positiv:
            // A 0 or a negative number counts as not set and leaves the contract's value standing.
            if (von->isNull() || von->asInteger() <= 0)
                continue;
            break;
        }
        switch (v.art) {
        case Art::Text:
            // Null and the empty string are treated alike, so the land row gets a null and not an
            // empty text.
            if (von->isNull() || von->asString().isEmpty())
                nach->clear();
            else
                nach->setAsString(von->asString());
            break;
        case Art::Ganz: nach->setValue(von->isNull() ? 0 : von->asInteger()); break;
        case Art::Zahl: nach->setValue(von->isNull() ? 0.0 : von->asFloat()); break;
        }
    }
}

// Looking up the user's name may fail by itself. That exception is logged and swallowed, so the
// contract still gets its protocol line, possibly with no name between the quotes.
void AnpAnBRW_Lauf::Gesperrt(int ID, const QString &RegNr, QStringList &Protokoll)
{
    Zuletzt_Gesperrt = RegNr;
    QString von;
    try {
        m_dienste.Vertrag.Get_Vertrag_Gesperrt_Von(ID, von);
    } catch (const std::exception &) {
        qz::Ausnahme_Protokollieren("Anpassung an den Bodenrichtwert: Lesen des sperrenden Benutzers");
    }
    Protokoll << QStringLiteral("Kann nicht bearbeitet werden, da zur Zeit von Benutzer \"%1\" geöffnet!").arg(von);
}

// Handles one contract from the check to the release. The result stays false for a lacking right,
// a held contract, a refused base value and an error; except for the lacking right, each outcome
// also ends with the separator line.
bool AnpAnBRW_Lauf::Vertrag(int ID, QStringList &Protokoll)
{
    // Reset before anything else, since the number of the previous contract would otherwise make
    // this one look held.
    Zuletzt_Gesperrt.clear();
    QString meldung;
    if (!Berechtigt(m_dienste.Anmeldung, meldung)) {
        Protokoll << meldung;
        return false;
    }
    bool gespeichert = false;
    try {
        QString nummer;
        int jahr = 0;
        m_dienste.Vertrag.Get_RegNr_von_ID(ID, nummer, jahr);
        Protokoll << QStringLiteral("Vertrag (%1/%2) wird bearbeitet:").arg(nummer).arg(jahr);
        if (m_dienste.Vertrag.Vertrag_Locked(ID)) {
            Gesperrt(ID, QStringLiteral("%1/%2").arg(nummer).arg(jahr), Protokoll);
        } else if (!m_modul.Open_Vertrag_Boden(ID)) {
            // the lock was taken by another workstation meanwhile
            Gesperrt(ID, QStringLiteral("%1/%2").arg(nummer).arg(jahr), Protokoll);
        } else {
            DataSet &land = *m_modul.IBQuery_UnbebautesBaureifesLand;
            Edit_DataSet(land);
            bool weiter = true;
            // All three conditions must hold; without the callback the flag is ignored and the
            // conversion goes on. The base columns are not in kVorgaben, so the later copy does
            // not overwrite them.
            if (Vorgabedaten && alGanz(*Vorgabedaten, "BP_ANP_BASIS_BRW_FLAG", 1) && Uebernehme_Basis_BRW)
                weiter = Uebernehme_Basis_BRW(land, Protokoll);
            if (weiter) {
                if (Vorgabedaten)
                    Vorgaben_Uebernehmen(*Vorgabedaten, land);
                QStringList zeilen;
                // Must follow the copy, so that it works with the new settings, and precede the
                // post, so that its results are stored with them.
                m_modul.Calc_AnpAnBRW(land, zeilen);
                Protokoll << zeilen;
                Post_DataSet(land);
                m_modul.Close_Vertrag_Boden();
                // Set only after post and close, so an exception from either leaves the result
                // false.
                gespeichert = true;
            } else {
                // No line is added here, because the callback has already written its reason to
                // the protocol.
                m_modul.Verwerfen_Vertrag_Boden();
            }
        }
    } catch (const EVertragExistiertNicht &) {
        // Kept apart from the general errors below: the user gets a plain line and
        // Protokolliere_Fehler is not called.
        m_modul.Verwerfen_Vertrag_Boden();
        Protokoll << QStringLiteral("Keine Angaben auf der Seite \"Boden\"!");
    } catch (const std::exception &e) {
        // only this contract's changes are discarded; the run goes on
        m_modul.Verwerfen_Vertrag_Boden();
        m_dienste.Vertrag.Protokolliere_Fehler(QStringLiteral("Anpassung an BRW"), e, false);
        // The pointer form of the cast gives null for foreign exceptions instead of throwing;
        // their text then comes from what(), read as UTF-8.
        const auto *x = dynamic_cast<const qz::Exception *>(&e);
        Protokoll << QStringLiteral("Fehler: %1 Der Vertrag bleibt unverändert.")
                         .arg(x ? x->message() : QString::fromUtf8(e.what()));
    }
    Protokoll << kTrenner;
    return gespeichert;
}

} // namespace qz::landindex
