/*
 * Couples the focus of a group tree with the current row of a dataset. Filling creates one top
 * node per row; a focus change then runs the synchronisation, which calls the wizard, moves the
 * dataset and calls the wizard again. While the tree is rebuilt the flag Aktualisierung mutes the
 * focus event, and the rebuild synchronises once at its end. Aktuelle_ID remembers the group of
 * the last change, with -9999 for none.
 */
#include "landvalues/ableitung/tbrwableitunggruppierung.h"

#include "core/qzexception.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/rowkeeper.h"

namespace qz::brw {

namespace {
const QString kID = QStringLiteral("ID");
}

TBRWAbleitungGruppierung::TBRWAbleitungGruppierung(BRWAbleitungsbaum &Baum, QObject *parent)
    : QObject(parent)
    , m_baum(Baum)
{
    // The lambda captures nothing, so it may stay in the tree after this object is gone.
    m_baum.Setze_Textgeber([](const BRWKnoten &k, int Spalte) {
        return Spalte == 0 && k.Daten() ? k.Daten()->Get_Bezeichnung() : QString();
    });
    connect(&m_baum, &BRWAbleitungsbaum::Fokus_Geaendert, this, &TBRWAbleitungGruppierung::Baum_Change);
}

TBRWAbleitungGruppierung::~TBRWAbleitungGruppierung()
{
    // The callbacks and the connection go first, so a late focus change of the tree can no longer
    // reach the wizard through this object.
    OnNachGruppenwechsel = nullptr;
    OnVorGruppenwechsel = nullptr;
    disconnect(&m_baum, nullptr, this, nullptr);
    DataSet = nullptr;
}

void TBRWAbleitungGruppierung::Aktualisieren()
{
    m_baum.Setze_Sichtbar(false);
    Aktualisierung = true;
    try {
        // The key is read before Fuellen walks through the dataset. Without a row it is -9999, and
        // Waehle_Gruppe then falls back on the first node if no group has that key.
        const int gemerkt =
            DataSet && DataSet->isActive() && !DataSet->isEmpty() ? DataSet->fieldByName(kID).asInteger() : -9999;
        Fuellen();
        Waehle_Gruppe(gemerkt);
        Aktualisierung = false;
        Synchronisiere();
    } catch (...) {
        Aktualisierung = false;
        m_baum.Setze_Sichtbar(true);
        throw;
    }
    m_baum.Setze_Sichtbar(true);
}

void TBRWAbleitungGruppierung::Leeren()
{
    m_baum.Leeren();
}

void TBRWAbleitungGruppierung::Fuellen()
{
    // the tree is refilled with the wizard's events held back
    const bool vorher = Aktualisierung;
    // The former state is put back at each regular exit instead of false, because Aktualisieren
    // calls this with the flag already set and still needs it afterwards.
    Aktualisierung = true;
    Leeren();
    if (!DataSet || !DataSet->isActive()) {
        Aktualisierung = vorher;
        return;
    }
    for (data::Walk walk(*DataSet); !DataSet->eof(); DataSet->next()) {
        auto d = std::make_unique<TGruppierungNodeData>();
        d->Setze_ID(DataSet->fieldByName(kID).asInteger());
        d->Gruppenname = kurzerText(DataSet->fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
        d->Bildindex = kBildGruppe;
        m_baum.Anhaengen(nullptr, std::move(d));
    }
    Aktualisierung = vorher;
}

BRWKnoten *TBRWAbleitungGruppierung::Finde_Knoten(int Gruppen_ID) const
{
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i) {
        const auto *d = m_baum.Oben(i)->Daten_als<TGruppierungNodeData>();
        if (d && d->ID == Gruppen_ID)
            return m_baum.Oben(i);
    }
    return nullptr;
}

bool TBRWAbleitungGruppierung::Waehle_Gruppe(int Gruppen_ID)
{
    BRWKnoten *k = Finde_Knoten(Gruppen_ID);
    if (!k && m_baum.Anzahl_Oben() > 0)
        k = m_baum.Oben(0);
    if (!k)
        return false;
    m_baum.Setze_Fokus(k);
    return true;
}

int TBRWAbleitungGruppierung::Get_Gruppen_ID(const BRWKnoten *Knoten)
{
    const auto *d = Knoten ? Knoten->Daten_als<TGruppierungNodeData>() : nullptr;
    if (!d)
        throw qz::Exception(QStringLiteral("Knoten ist kein Gruppierungsknoten"));
    if (d->Ohne_ID)
        throw qz::Exception(QStringLiteral("Gruppierungsknoten hat keine ID"));
    return d->ID;
}

void TBRWAbleitungGruppierung::Synchronisiere()
{
    const bool mitZeilen = DataSet && DataSet->isActive() && !DataSet->isEmpty();
    // The focused node decides, then the first one. An empty tree is accepted only when the
    // dataset has no rows either.
    int gewuenscht;
    if (m_baum.Fokus())
        gewuenscht = Get_Gruppen_ID(m_baum.Fokus());
    else if (m_baum.Anzahl_Oben() > 0)
        gewuenscht = Get_Gruppen_ID(m_baum.Oben(0));
    else if (!mitZeilen)
        gewuenscht = -9999;
    else
        throw qz::Exception(QStringLiteral("Gruppierungsliste und zugrundeliegende Datenmenge sind nicht synchron."));

    // For an unchanged group the wizard hears nothing; only a dataset that stands on another row
    // is moved back.
    if (gewuenscht == Aktuelle_ID) {
        if (mitZeilen && DataSet->fieldByName(kID).asInteger() != gewuenscht)
            DataSet->locate(kID, gewuenscht);
        return;
    }
    // This runs while the dataset is still on the old group. An exception from it leaves both the
    // row and Aktuelle_ID as they were.
    if (OnVorGruppenwechsel)
        OnVorGruppenwechsel();
    if (mitZeilen)
        DataSet->locate(kID, gewuenscht);
    if (OnNachGruppenwechsel)
        OnNachGruppenwechsel();
    // The key is read back from the dataset, so it names the row really reached. Until here, also
    // during OnNachGruppenwechsel, Aktuelle_ID still holds the former group.
    Aktuelle_ID = DataSet && DataSet->isActive() && !DataSet->isEmpty() ? DataSet->fieldByName(kID).asInteger() : -9999;
}

void TBRWAbleitungGruppierung::Baum_Change()
{
    if (!Aktualisierung)
        Synchronisiere();
}

} // namespace qz::brw
