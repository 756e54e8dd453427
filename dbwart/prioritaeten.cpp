/*
 * Keeps the rows of an ordered table numbered in steps of ten and moves single rows within that
 * order. A move or insertion gives the row a value between two neighbours, and this odd value is
 * the only mark by which bisZumMarkierten finds it again after the dataset was reopened. Stille
 * holds the handlers back during the work, but the marked row is stored with them in place.
 */
#include "dbwart/prioritaeten.h"

#include "platform/data/field.h"
#include "platform/data/rowkeeper.h"

namespace qz::dbwart {

namespace {

const QString kPrioritaet = QStringLiteral("PRIORITAET");
const QString kZeile = QStringLiteral("ZEILE");

int prioritaet(data::DataSet &ds)
{
    return ds.fieldByName(kPrioritaet).asInteger();
}

bool anSeinemPlatz(int wert)
{
    return wert % 10 == 0;
}

// Keeps the handlers out while the routine works and puts them back once.
class Stille
{
public:
    explicit Stille(data::DataSet &ds)
        : m_ds(ds)
    {
        Sichere_Ereignisse(m_ds, m_gesichert);
    }
    ~Stille() { Zurueck(); }
    Stille(const Stille &) = delete;
    Stille &operator=(const Stille &) = delete;
    // The handlers back (for the row whose own post handling must run).
    void Zurueck()
    {
        if (m_aktiv)
            Stelle_Ereignisse_Her(m_ds, m_gesichert);
        m_aktiv = false;
    }

private:
    data::DataSet &m_ds;
    Ereignisse m_gesichert;
    bool m_aktiv = true;
};

// ZEILE always follows the priority, 30 giving 3.
void setze(data::DataSet &ds, int p)
{
    ds.edit();
    ds.fieldByName(kPrioritaet).setAsInteger(p);
    ds.fieldByName(kZeile).setAsInteger(p / 10);
    ds.post();
}

// Walks from the end (rueckwaerts) or the start and numbers the rows until
// the row that was not in place; nurGeaenderte leaves rows with the right
// value alone.
void bisZumMarkierten(data::DataSet &ds, Stille &stille, bool rueckwaerts, bool nurGeaenderte)
{
    rueckwaerts ? ds.last() : ds.first();
    // Going backwards the last row gets the highest number, 40 with four rows, so recordCount must
    // cover all rows.
    int p = rueckwaerts ? ds.recordCount() * 10 : 10;
    while (!(rueckwaerts ? ds.bof() : ds.eof()) && ds.recordCount() > 0) {
        const int alt = prioritaet(ds);
        const bool markiert = !anSeinemPlatz(alt);
        // The handlers must be back before the row is stored, or its post handling would not run.
        if (markiert)
            stille.Zurueck();
        if (!nurGeaenderte || alt != p)
            setze(ds, p);
        // Rows beyond the marked one have kept their numbers, so the walk can end here.
        if (markiert)
            return;
        p += rueckwaerts ? -10 : 10;
        rueckwaerts ? ds.prior() : ds.next();
    }
}

void verschieben(data::DataSet &ds, int um, bool rueckwaerts)
{
    Stille stille(ds);
    try {
        ds.edit();
        ds.fieldByName(kPrioritaet).setAsInteger(prioritaet(ds) + um);
        ds.post();
        // Reopening sorts the row into its new place, on which the numbering relies.
        ds.close();
        ds.open();
        bisZumMarkierten(ds, stille, rueckwaerts, rueckwaerts);
    } catch (...) {
        // renumbering errors are ignored; the handlers come back in any case
    }
}

} // namespace

void Sichere_Ereignisse(data::DataSet &ds, Ereignisse &gesichert)
{
    ds.disableControls();
    gesichert = {ds.beforePost, ds.afterPost, ds.beforeScroll, ds.afterScroll};
    ds.beforePost = ds.afterPost = ds.beforeScroll = ds.afterScroll = nullptr;
}

void Stelle_Ereignisse_Her(data::DataSet &ds, const Ereignisse &gesichert)
{
    ds.beforePost = gesichert.beforePost;
    ds.afterPost = gesichert.afterPost;
    ds.beforeScroll = gesichert.beforeScroll;
    ds.afterScroll = gesichert.afterScroll;
    ds.enableControls();
}

void Prioritaet_Nach_Oben(data::DataSet &ds)
{
    if (ds.isEmpty() || ds.recNo() <= 1)
        return;
    // 15 less lands between the two rows above. With 10, 20, 30, 40 the third row becomes 15, the
    // order is 10, 15, 20, 40, and the walk from the end turns 20 into 30 and 15 into 20.
    verschieben(ds, -15, true);
}

void Prioritaet_Nach_Unten(data::DataSet &ds)
{
    if (ds.isEmpty())
        return;
    const int hier = ds.recNo();
    ds.last();
    const bool amEnde = ds.recNo() <= hier;
    ds.setRecNo(hier);
    // 15 more passes just the next row: 20 becomes 35, between 30 and 40.
    if (!amEnde)
        verschieben(ds, 15, false);
}

void Nummeriere_Prioritaeten(data::DataSet &ds)
{
    Stille stille(ds);
    try {
        int p = 10;
        for (data::Walk walk(ds); !ds.eof(); ds.next(), p += 10)
            setze(ds, p);
        ds.first();
    } catch (...) {
        // renumbering errors are ignored
    }
}

void Setze_Prioritaet_Neu(data::DataSet &ds, int referenz)
{
    const bool amEnde = ds.recNo() >= ds.recordCount();
    const int p = amEnde ? referenz + 10 : referenz - 5;
    ds.fieldByName(kPrioritaet).setAsInteger(p);
    ds.fieldByName(kZeile).setAsInteger(amEnde ? p / 10 : referenz / 10);
}

void Ordne_Prioritaet_Nach_Post(data::DataSet &ds)
{
    // Should afterPost call this routine again for the renumbered row, that call ends here, as the
    // row then holds a multiple of 10.
    if (ds.isEmpty() || anSeinemPlatz(prioritaet(ds)))
        return;
    Stille stille(ds);
    try {
        bisZumMarkierten(ds, stille, true, false);
    } catch (...) {
        // renumbering errors are ignored
    }
}

void Schliesse_Prioritaetsluecken(data::DataSet &ds)
{
    if (ds.isEmpty())
        return;
    Stille stille(ds);
    try {
        // 0 stands for no change, since record numbers start at 1. With 10, 30, 40 left, the last
        // two become 20 and 30 and the cursor goes to record 2.
        int erste = 0;
        int p = 10;
        for (data::Walk walk(ds); !ds.eof(); ds.next(), p += 10) {
            if (prioritaet(ds) == p)
                continue;
            if (erste == 0)
                erste = ds.recNo();
            setze(ds, p);
        }
        if (erste > 0)
            ds.setRecNo(erste);
        else
            ds.last();
    } catch (...) {
        // renumbering errors are ignored
    }
}

} // namespace qz::dbwart
