/*
 * Turns contracts from the Firebird database into one table per object-type class and puts the
 * tables out as an Excel workbook or as text files. Sammeln has to run first: it counts the
 * contracts per class, lays out columns and captions, then writes the printed contracts into the
 * sheets. Within a contract, lists grow downwards under their own counters in m_zaehler, and the
 * longest one decides where the next contract starts. Field values reach a sheet through Gruppe,
 * which finds its columns in the Bereiche recorded by Kopfzeilen.
 */
#include "dataanalysis/tdatenanalyseexport.h"

#include "core/qzexception.h"
#include "platform/firebird/column.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QDir>
#include <QFileInfo>

namespace qz::dataanalysis {

using qz::data::FieldType;

// --- reading ------------------------------------------------------------------------------------------

// (named, not anonymous: the records and the reader of the class below
// hold them)
namespace datenanalyseexport {

// The columns of a statement's result: their positions by name and types.
struct Kopf {
    // Keys are upper case; lookups have to use upper case too, as Satz::wert and the field names
    // from Felder do.
    QHash<QString, int> index;
    // Runs parallel to the columns, so a position found in index is valid here and in Satz::werte.
    QVector<FieldType> typ;
};

} // namespace datenanalyseexport

namespace {

// Firebird keeps NUMERIC and DECIMAL as integers with a negative scale, so the scale has to be
// looked at together with the type: a NUMERIC(9,2) comes as Integer with scale -2 and becomes BCD,
// a plain INTEGER stays Integer.
FieldType dx_Typ(const qz::fb::Column &c)
{
    using qz::fb::SqlType;
    switch (c.type) {
    case SqlType::SmallInt: return c.scale < 0 ? FieldType::BCD : FieldType::SmallInt;
    case SqlType::Integer: return c.scale < 0 ? FieldType::BCD : FieldType::Integer;
    case SqlType::BigInt: return c.scale < 0 ? FieldType::BCD : FieldType::LargeInt;
    case SqlType::Float:
    case SqlType::Double: return FieldType::Float;
    case SqlType::Timestamp: return FieldType::DateTime;
    case SqlType::Date: return FieldType::Date;
    case SqlType::Time: return FieldType::Time;
    // Subtype 1 is Firebird's text blob; other subtypes stay Blob.
    case SqlType::Blob: return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    default: return FieldType::String;
    }
}

// The display text handed to Setze_Typwert beside the raw value. Null is caught first, since its
// conversion would otherwise turn a missing number into 0.
QString dx_Anzeige(FieldType t, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (t) {
    case FieldType::Date:
    case FieldType::DateTime: return qz::text::dateTimeToStr(v.toDateTime());
    case FieldType::Time: return qz::text::timeToStr(v.toTime());
    case FieldType::BCD: return qz::text::floatToStr(v.toDouble());
    case FieldType::FixedChar: return v.toString().trimmed();
    default: return v.toString();
    }
}

} // namespace

// One row of a result, with its values copied out. The header is only pointed to and belongs to
// the Leser that read the row, so a record must not outlive that Leser.
struct TDatenanalyseExport::Satz {
    const datenanalyseexport::Kopf *kopf = nullptr;
    QVector<QVariant> werte;

    QVariant wert(const QString &spalte) const
    {
        // An unknown column gives the same invalid value as a null; hat tells the two apart.
        const int i = kopf->index.value(spalte.toUpper(), -1);
        return i < 0 ? QVariant() : werte[i];
    }
    bool hat(const QString &spalte) const { return kopf->index.contains(spalte.toUpper()); }
    // Null and an unknown column both give leer. With the default of -1, a comparison with 0 is
    // true only for a stored 0, which the kind columns below depend on.
    int zahl(const char *spalte, int leer = -1) const
    {
        const QVariant v = wert(QString::fromLatin1(spalte));
        return v.isValid() && !v.isNull() ? v.toInt() : leer;
    }
};

// The statements of the run, prepared once, in one read-only snapshot.
struct TDatenanalyseExport::Leser {
    qz::fb::Database *db;
    qz::fb::Transaction t;
    // Keyed by the SQL text. The texts must therefore stay constant, with values passed as
    // parameters; a value built into the text would cost a new prepared statement for each
    // contract.
    QHash<QString, std::shared_ptr<qz::fb::Statement>> anweisungen;
    QHash<QString, std::shared_ptr<datenanalyseexport::Kopf>> koepfe;

    explicit Leser(qz::fb::Database *d)
        : db(d)
        , t(d, qz::fb::TransactionOptions::reports())
    {
        t.start();
    }
    ~Leser()
    {
        // The statements work within the transaction and have to go before it ends. Rolling back
        // loses nothing, as the run only reads.
        anweisungen.clear();
        if (t.isActive())
            t.rollback();
    }

    // Runs a statement for one key and returns the complete result. A text containing :Art needs a
    // valid art, because the parameter is set only then.
    Saetze lesen(const QString &sql, const QVariant &id, const QVariant &art = QVariant())
    {
        std::shared_ptr<qz::fb::Statement> &s = anweisungen[sql];
        if (!s) {
            s = std::make_shared<qz::fb::Statement>(db, &t);
            s->setSql(sql);
            s->prepare();
        }
        s->param(QStringLiteral("ID")).setValue(id);
        if (art.isValid())
            s->param(QStringLiteral("Art")).setValue(art);
        Saetze r;
        s->execute();
        // The header is built at the first execution of a text and then shared by all records of
        // later ones.
        std::shared_ptr<datenanalyseexport::Kopf> &k = koepfe[sql];
        if (!k) {
            k = std::make_shared<datenanalyseexport::Kopf>();
            for (int i = 0; i < s->columnCount(); ++i) {
                k->index.insert(s->column(i).name.toUpper(), i);
                k->typ << dx_Typ(s->column(i));
            }
        }
        // All rows are fetched before returning, which frees the statement for its next use. The
        // nested loops over land registers, parcels and uses run the same texts again and again
        // while they still walk through the outer results.
        for (; !s->eof(); s->next()) {
            Satz z;
            z.kopf = k.get();
            z.werte.resize(s->columnCount());
            for (int i = 0; i < s->columnCount(); ++i)
                z.werte[i] = s->isNull(i) ? QVariant() : s->value(i);
            r << z;
        }
        s->close();
        return r;
    }
    // Reads the whole result and keeps the first row; no row gives an empty optional, which the
    // callers turn into blank cells.
    std::optional<Satz> eins(const QString &sql, const QVariant &id, const QVariant &art = QVariant())
    {
        const Saetze r = lesen(sql, id, art);
        return r.isEmpty() ? std::nullopt : std::optional<Satz>(r.first());
    }
};

// --- layout -------------------------------------------------------------------------------------------

namespace {

// The order is the column order in the sheet. Faerben colours from the first to the last name of
// this block, so a group added in front of or behind them would stay without colour.
const QStringList kTeileigentumsblock = {
    QStringLiteral("TEILEIGENTUM"),       QStringLiteral("STELLPLAETZE"),       QStringLiteral("SONDERNUTZUNG"),
    QStringLiteral("WTE_BESBAUT"),        QStringLiteral("WTE_BESBAUT_EINZEL"), QStringLiteral("WTE_BESEINR"),
    QStringLiteral("WTE_BESEINR_EINZEL"), QStringLiteral("WTE_INVENTAR"),       QStringLiteral("WTE_INVENTAR_EINZEL")};
// Here too the first and last name, MIETEINHEIT and VORL_SACHWERT, are the ends of a colour range
// in Faerben.
const QStringList kGebaeudeblock = {
    QStringLiteral("MIETEINHEIT"),     QStringLiteral("GEBAEUDE"),       QStringLiteral("NHK_ZUAB"),
    QStringLiteral("NHK_ZUAB_EINZEL"), QStringLiteral("NHK_2010"),       QStringLiteral("NHK_2000"),
    QStringLiteral("GEB_BBW"),         QStringLiteral("GEB_BBW_EINZEL"), QStringLiteral("GEB_BEW"),
    QStringLiteral("GEB_BEW_EINZEL"),  QStringLiteral("GEB_BBZ"),        QStringLiteral("GEB_BBZ_EINZEL"),
    QStringLiteral("GEB_BEZ"),         QStringLiteral("GEB_BEZ_EINZEL"), QStringLiteral("AUSSENANLAGE"),
    QStringLiteral("AAN_EINZEL"),      QStringLiteral("VORL_SACHWERT")};

// The single-row sources.
const QString kVertrag = QStringLiteral("SELECT * FROM VERTRAGSDATEN WHERE ID=:ID");
const QString kMemo = QStringLiteral("SELECT * FROM MEMOFELDER WHERE ID=:ID");
const QString kLand = QStringLiteral("SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID");
const QString kErbbau = QStringLiteral("SELECT * FROM ERBBAU WHERE ID_VERTRAGSDATEN=:ID");
const QString kTeileigentum = QStringLiteral("SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID");
const QString kSachwert = QStringLiteral("SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID");
const QString kFrei = QStringLiteral("SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID");

// The header colours (R + 256*G + 65536*B) of the column ranges: first and
// last group of a range.
struct Farbe {
    const char *von;
    const char *bis;
    int farbe;
};

} // namespace

// Gives the groups of a class from left to right. The class conditions have to agree with those in
// Schreibe_Vertrag: a group written there but absent here is dropped silently by Gruppe, and one
// listed only here keeps its captions above unfilled columns.
QStringList TDatenanalyseExport::Gruppenfolge(int Klasse)
{
    QStringList g = {QStringLiteral("VERTRAGSDATEN_1"), QStringLiteral("VERTRAG_BEMERKUNG"),
                     QStringLiteral("GRUNDBUCH"), QStringLiteral("FLURSTUECK")};
    if (Klasse == 3)
        g << QStringLiteral("FLUR_LAND_FORST") << QStringLiteral("FLUR_LF_NUTZUNG");
    g << QStringLiteral("VERTRAGSDATEN_2") << QStringLiteral("VERTRAG_ERFASSUNG") << QStringLiteral("VERTRAG_HISTORIE")
      << QStringLiteral("VERHAELTNISSE") << QStringLiteral("ABW_TEILBEREICHE") << QStringLiteral("BESONDERHEITEN");
    if (Klasse == 2)
        g << QStringLiteral("WERDBAULAND_1") << QStringLiteral("GRDST_ABSCHLAG") << QStringLiteral("WERDBAULAND_2");
    else if (Klasse == 3)
        g << QStringLiteral("FLLANDFORST_1") << QStringLiteral("LAGE_FL_SONSTIGE") << QStringLiteral("FLLANDFORST_2");
    else
        g << QStringLiteral("BODEN") << QStringLiteral("GRDST_ABSCHLAG");
    g << QStringLiteral("BODEN_BEMERKUNG") << QStringLiteral("BODANP") << QStringLiteral("BODENII");
    // The three blocks overlap: class 7 gets hereditary right, condominium and buildings, class 5
    // only the first, class 4 only the last.
    if (Klasse >= 5 && Klasse <= 7)
        g << QStringLiteral("ERBBAU") << QStringLiteral("ERBBAU_BEMERKUNG");
    if (Klasse >= 7 && Klasse <= 9)
        g << kTeileigentumsblock;
    if (Klasse == 4 || (Klasse >= 6 && Klasse <= 9))
        g << kGebaeudeblock;
    g << QStringLiteral("FREIE_FELDER") << QStringLiteral("BEARBEITUNG");
    return g;
}

TDatenanalyseExport::TDatenanalyseExport(qz::fb::Database *Datenbank, TDM_Excel &Profile, int Profil_ID,
                                         const Exportoptionen &Optionen)
    : m_db(Datenbank)
    , m_profile(Profile)
    , m_profil(Profil_ID)
    , m_optionen(Optionen)
{
    // All ten sheets exist from the start, used or not, so m_blaetter can be dereferenced for each
    // class without a check.
    for (auto &b : m_blaetter) {
        b = std::make_unique<TExcelArbeitsblatt>();
        b->Memo_Zeilentrenner = Optionen.Memo_Zeilentrenner;
        b->Office_Version = Optionen.Office_Version;
    }
}

TDatenanalyseExport::~TDatenanalyseExport() = default;

// Loads a group's fields from the profile at the first request and keeps them until the next
// Sammeln. The reference points into m_felder and must not be kept beyond that.
const QList<Excel_Feld> &TDatenanalyseExport::Felder(const QString &Gruppe)
{
    auto it = m_felder.find(Gruppe);
    if (it == m_felder.end()) {
        // the column names as the statements name them
        QList<Excel_Feld> felder = m_profile.Open_Feldgruppe(m_profil, Gruppe);
        for (Excel_Feld &f : felder)
            f.FELD = f.FELD.toUpper();
        it = m_felder.insert(Gruppe, felder);
    }
    return *it;
}

// Needs the counts in m_anzahl and has to run before the first contract is written, because Gruppe
// skips a group without a recorded column range.
void TDatenanalyseExport::Kopfzeilen()
{
    for (int k = 1; k <= kKlassenanzahl; ++k) {
        if (!Benutzt(k))
            continue;
        TExcelArbeitsblatt &b = *m_blaetter[size_t(k - 1)];
        int spalten = 0;
        const QStringList folge = Gruppenfolge(k);
        for (const QString &g : folge)
            spalten += int(Felder(g).size());
        // One row per counted contract plus one for the captions; the width is the sum of the
        // fields of all groups, known only after the loop above.
        b.Neu_Anlegen(m_anzahl[size_t(k - 1)] + 1, spalten);
        b.Spalte = 1;
        for (const QString &g : folge) {
            Spaltenbereich r;
            // Von is the group's first column and Bis the one behind its last. A first group of 3
            // fields has 1 and 4, and the next starts at 4; a group without fields has Von equal
            // to Bis.
            r.Von = b.Spalte;
            for (const Excel_Feld &f : Felder(g))
                b.Setze_Titel(f.TITEL_NEU);
            r.Bis = b.Spalte;
            b.Bereiche.insert(g, r);
        }
        Faerben(k);
    }
}

void TDatenanalyseExport::Faerben(int Klasse)
{
    // A range covers whatever lies between its two groups in Gruppenfolge, so WERDBAULAND_1 to
    // WERDBAULAND_2 takes in GRDST_ABSCHLAG. As to the colour numbers, 6609920 is 100 * 65536 +
    // 220 * 256, thus red 0, green 220, blue 100.
    const Farbe farben[] = {
        {"VERTRAGSDATEN_1", "VERTRAGSDATEN_1", 200},
        {"VERTRAG_BEMERKUNG", "VERTRAG_BEMERKUNG", 200},
        {"VERTRAGSDATEN_2", "VERTRAGSDATEN_2", 200},
        {"VERTRAG_ERFASSUNG", "VERTRAG_ERFASSUNG", 200},
        {"VERTRAG_HISTORIE", "VERTRAG_HISTORIE", 200},
        {"GRUNDBUCH", "GRUNDBUCH", 51200},
        {"FLURSTUECK", Klasse == 3 ? "FLUR_LF_NUTZUNG" : "FLURSTUECK", 6609920},
        {"VERHAELTNISSE", "VERHAELTNISSE", 13107200},
        {"ABW_TEILBEREICHE", "ABW_TEILBEREICHE", 13783040},
        {"BESONDERHEITEN", "BESONDERHEITEN", 14438520},
        {Klasse == 2   ? "WERDBAULAND_1"
         : Klasse == 3 ? "FLLANDFORST_1"
                       : "BODEN",
         Klasse == 2   ? "WERDBAULAND_2"
         : Klasse == 3 ? "FLLANDFORST_2"
                       : "GRDST_ABSCHLAG",
         13816320},
        {"BODEN_BEMERKUNG", "BODEN_BEMERKUNG", 13816320},
        {"BODANP", "BODANP", 13816320},
        {"BODENII", "BODENII", 13816320},
        {"TEILEIGENTUM", "WTE_INVENTAR_EINZEL", Klasse == 9 ? 13816320 : 51400},
        {"MIETEINHEIT", "VORL_SACHWERT", 719610},
        {"FREIE_FELDER", "FREIE_FELDER", 190},
        {"BEARBEITUNG", "BEARBEITUNG", 190},
    };
    TExcelArbeitsblatt &b = *m_blaetter[size_t(Klasse - 1)];
    for (const Farbe &f : farben) {
        // A group that the class does not have yields a default range, which the test below turns
        // away; that is why one table serves all classes. Bis lies one column too far for
        // colouring, hence the minus 1.
        const Spaltenbereich von = b.Bereiche.value(QString::fromLatin1(f.von));
        const Spaltenbereich bis = b.Bereiche.value(QString::fromLatin1(f.bis));
        // a range of no column is skipped
        if (von.Von > 0 && bis.Bis > von.Von)
            b.Faerbe_Bereich(b.Kopfzeile, von.Von, f.farbe, bis.Bis - 1, b.Kopfzeile);
    }
}

// Builds the input of Sammeln from bare contract numbers, each marked as printed. Numbers without
// a contract are left out, and a null sub-market or object kind counts as 0. It uses a reader of
// its own, so its snapshot is not the one Sammeln reads from.
QList<Ausgabezeile> TDatenanalyseExport::Ausgabezeilen(qz::fb::Database *Datenbank, const QList<int> &IDs)
{
    Leser l(Datenbank);
    QList<Ausgabezeile> r;
    for (int id : IDs)
        if (const auto v =
                l.eins(QStringLiteral("SELECT VIEW_TEILMARKT, VIEW_OBJEKTART FROM VERTRAGSDATEN WHERE ID=:ID"), id))
            r << Ausgabezeile {id, true, v->zahl("VIEW_TEILMARKT", 0), v->zahl("VIEW_OBJEKTART", 0)};
    return r;
}

// Goes through the rows twice: the sheets need their size before anything is written, so the first
// pass only counts. Returns false when the Abbrechen callback asks to stop, and the sheets may
// then be filled in part.
bool TDatenanalyseExport::Sammeln(const QList<Ausgabezeile> &Zeilen)
{
    m_leser = std::make_unique<Leser>(m_db);
    m_anzahl.fill(0);
    // Drops the cached fields, so that each run takes the profile as it stands now.
    m_felder.clear();
    QList<QPair<int, int>> vertraege; // ID, class
    for (const Ausgabezeile &z : Zeilen) {
        if (Abbrechen && Abbrechen())
            return false;
        if (!z.Gedruckt)
            continue;
        int gemeinbedarf = 0;
        // The public-use kind can change only the result for class 1, which is sub-market 1 with
        // object kind 2. For other rows the extra query is saved.
        if (z.Teilmarkt == 1 && z.Objektart == 2)
            if (const auto v = m_leser->eins(kVertrag, z.ID))
                gemeinbedarf = v->zahl("GEMEINBEDARF_FELD_1", 0);
        const int k = Klasse_Von_Teilmarkt(z.Teilmarkt, z.Objektart, gemeinbedarf);
        ++m_anzahl[size_t(k - 1)];
    }
    Kopfzeilen();
    // The maximum counts unprinted rows too, and the step below comes before the test of Gedruckt,
    // so the progress reaches its end.
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(int(Zeilen.size()));
    for (const Ausgabezeile &z : Zeilen) {
        if (Fortschritt_Schritt)
            Fortschritt_Schritt();
        if (Abbrechen && Abbrechen())
            return false;
        if (z.Gedruckt)
            Schreibe_Vertrag(z.ID);
    }
    // Ends the snapshot as soon as reading is done; the sheets hold what the output needs.
    m_leser.reset();
    return true;
}

// --- writing ------------------------------------------------------------------------------------------

void TDatenanalyseExport::Gruppe(TExcelArbeitsblatt &B, const QString &Gruppe_, const Satz *Quelle, int Zeile)
{
    // A group that is not part of this class's sheet has no range, and the call does nothing.
    int spalte = B.Bereiche.value(Gruppe_).Von;
    if (spalte <= 0)
        return;
    for (const Excel_Feld &f : Felder(Gruppe_)) {
        // Without a record the group's cells are set empty one by one, which needs no look at the
        // column names.
        if (!Quelle) {
            B.Setze_Leer(Zeile, spalte++);
            continue;
        }
        const int i = Quelle->kopf->index.value(f.FELD, -1);
        // A profile field that the table does not have stops the run instead of leaving a column
        // empty. It shows only when a record is there to be written.
        if (i < 0)
            throw qz::Exception(
                QStringLiteral("Das Feld %1 der Gruppe %2 gibt es in den Daten nicht.").arg(f.FELD, Gruppe_));
        const QVariant v = Quelle->werte[i];
        const FieldType typ = Quelle->kopf->typ[i];
        // A mask takes precedence: a field with both a mask and a lookup table is written as its
        // raw value. Without either, the value is written with the text format.
        if (!f.MASKE.isEmpty()) {
            B.Setze_Typwert(typ, v, dx_Anzeige(typ, v), Zeile, f.MASKE, spalte);
        } else if (!f.N_TABELLE.isEmpty()) {
            if (v.isValid() && !v.isNull()) {
                // The key holds table, both field names and the number, so fields that share a
                // lookup share its texts, and each text is fetched from the profile only once.
                const QString schluessel = f.N_TABELLE + QLatin1Char('|') + f.N_FELD_ID + QLatin1Char('|')
                                           + f.N_FELD_BEZ + QLatin1Char('|') + QString::number(v.toInt());
                auto it = m_nachschlag.find(schluessel);
                if (it == m_nachschlag.end())
                    it = m_nachschlag.insert(schluessel, m_profile.Nachschlagetext(f, v.toInt()));
                B.Setze_Text(Zeile, *it, spalte, QStringLiteral("@"));
            }
            // Moves on for a null value as well; otherwise the fields to the right would slip one
            // column to the left.
            ++spalte;
        } else {
            B.Setze_Typwert(typ, v, dx_Anzeige(typ, v), Zeile, QStringLiteral("@"), spalte);
        }
    }
}

// Writes the records one below the other, starting at the row the counter Zaehler has reached. An
// empty list still writes one blank row and counts it, so a counter is at least 1 after the call.
void TDatenanalyseExport::Liste(TExcelArbeitsblatt &B, const QString &Gruppe_, const Saetze &Quelle,
                                const QString &Zaehler)
{
    int &n = m_zaehler[Zaehler];
    if (Quelle.isEmpty()) {
        Gruppe(B, Gruppe_, nullptr, B.Basiszeile + n);
        ++n;
        return;
    }
    for (const Satz &s : Quelle)
        Gruppe(B, Gruppe_, &s, B.Basiszeile + n++);
}

// Writes one contract as a block of rows starting at Basiszeile. Single records go into the first
// row, lists run downwards beside each other, and at the end Basiszeile moves below the block. A
// contract number without a record writes nothing.
void TDatenanalyseExport::Schreibe_Vertrag(int ID)
{
    Leser &l = *m_leser;
    const auto vertrag = l.eins(kVertrag, ID);
    if (!vertrag)
        return;
    const int art = vertrag->zahl("ART", 0);
    // The class comes from ART here, while Sammeln counted by sub-market and object kind. A
    // contract whose class is not in use has no sheet and is left out.
    const int klasse = Klasse_Von_Art(art, vertrag->zahl("GEMEINBEDARF_FELD_1", 0));
    if (!Benutzt(klasse))
        return;
    TExcelArbeitsblatt &b = *m_blaetter[size_t(klasse - 1)];
    // The counters are offsets from this contract's first row and must start at 0 again.
    m_zaehler.clear();
    const int basis = b.Basiszeile;
    // Follows a memo number to its text record. A missing parent record or a null number gives
    // nothing and saves the query.
    auto memo = [&](const Satz *s, const char *spalte) -> std::optional<Satz> {
        const int id = s ? s->zahl(spalte) : -1;
        return id < 0 ? std::nullopt : l.eins(kMemo, id);
    };
    // The pointer leads into the optional passed in. With a temporary, as in the memo calls below,
    // it is valid only until the end of the statement and must not be stored.
    auto zeiger = [](const std::optional<Satz> &s) { return s ? &*s : nullptr; };

    // contract head and land register
    Gruppe(b, QStringLiteral("VERTRAGSDATEN_1"), &*vertrag, basis);
    Gruppe(b, QStringLiteral("VERTRAG_BEMERKUNG"), zeiger(memo(&*vertrag, "ID_MEMO")), basis);
    // A reference into m_zaehler, kept through the loop. Only Gruppe may be called there, since
    // Liste could add a counter and so move the entry.
    int &parzellen = m_zaehler[QStringLiteral("FLURSTUECK")];
    for (const Satz &gb :
         l.lesen(QStringLiteral("SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"), ID)) {
        // The land register stands beside its first parcel. Outside class 3, a register with 2
        // parcels takes offsets 0 and 1, and the next one starts at 2.
        Gruppe(b, QStringLiteral("GRUNDBUCH"), &gb, basis + parzellen);
        for (const Satz &fs : l.lesen(QStringLiteral("SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH=:ID ORDER BY ID"),
                                      gb.wert(QStringLiteral("ID")))) {
            Gruppe(b, QStringLiteral("FLURSTUECK"), &fs, basis + parzellen);
            int zeilen = 1;
            if (klasse == 3) {
                Gruppe(b, QStringLiteral("FLUR_LAND_FORST"), &fs, basis + parzellen);
                const Saetze nutzungen =
                    l.lesen(QStringLiteral("SELECT * FROM NUTZUNGEN WHERE ID_FLURSTUECKE=:ID ORDER BY ID"),
                            fs.wert(QStringLiteral("ID")));
                for (int n = 0; n < nutzungen.size(); ++n)
                    Gruppe(b, QStringLiteral("FLUR_LF_NUTZUNG"), &nutzungen[n], basis + parzellen + n);
                // A parcel is as high as its list of uses: 3 uses take 3 rows, none still takes 1,
                // so the next parcel never overwrites this one.
                zeilen = qMax(1, int(nutzungen.size()));
            }
            parzellen += zeilen;
        }
    }
    // contract body and special features
    Gruppe(b, QStringLiteral("VERTRAGSDATEN_2"), &*vertrag, basis);
    Gruppe(b, QStringLiteral("VERTRAG_ERFASSUNG"), zeiger(memo(&*vertrag, "ID_MEMO_ERFASSUNG")), basis);
    Gruppe(b, QStringLiteral("VERTRAG_HISTORIE"), zeiger(memo(&*vertrag, "ID_MEMO_HISTORIE")), basis);
    const struct {
        const char *gruppe;
        const char *sql;
    } listen[] = {
        {"VERHAELTNISSE", "SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"},
        {"ABW_TEILBEREICHE", "SELECT * FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID ORDER BY NUMMER"},
        {"BESONDERHEITEN", "SELECT * FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"},
    };
    for (const auto &g : listen)
        Liste(b, QString::fromLatin1(g.gruppe), l.lesen(QString::fromLatin1(g.sql), ID), QString::fromLatin1(g.gruppe));

    // land
    const auto land = l.eins(kLand, ID);
    const QString abschlag = QStringLiteral("SELECT * FROM GRDST_ABSCHLAG WHERE ID_VERTRAGSDATEN=:ID ORDER BY NUMMER");
    if (klasse == 2) {
        // The land record is split over two groups because the list of GRDST_ABSCHLAG stands
        // between them in the column order; both halves come from the same row.
        Gruppe(b, QStringLiteral("WERDBAULAND_1"), zeiger(land), basis);
        Liste(b, QStringLiteral("GRDST_ABSCHLAG"), l.lesen(abschlag, ID), QStringLiteral("GRDST_ABSCHLAG"));
        Gruppe(b, QStringLiteral("WERDBAULAND_2"), zeiger(land), basis);
    } else if (klasse == 3) {
        Gruppe(b, QStringLiteral("FLLANDFORST_1"), zeiger(land), basis);
        Liste(b, QStringLiteral("LAGE_FL_SONSTIGE"),
              l.lesen(QStringLiteral("SELECT * FROM LAGE_FL_SONSTIGE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"), ID),
              QStringLiteral("LAGE_FL_SONSTIGE"));
        Gruppe(b, QStringLiteral("FLLANDFORST_2"), zeiger(land), basis);
    } else {
        Gruppe(b, QStringLiteral("BODEN"), zeiger(land), basis);
        Liste(b, QStringLiteral("GRDST_ABSCHLAG"), l.lesen(abschlag, ID), QStringLiteral("GRDST_ABSCHLAG"));
    }
    Gruppe(b, QStringLiteral("BODEN_BEMERKUNG"), zeiger(memo(zeiger(land), "ID_BEMERKUNGEN")), basis);
    Gruppe(b, QStringLiteral("BODANP"), zeiger(land), basis);
    Gruppe(b, QStringLiteral("BODENII"), zeiger(land), basis);

    // hereditary building right
    if (klasse >= 5 && klasse <= 7) {
        const auto erbbau = l.eins(kErbbau, ID);
        Gruppe(b, QStringLiteral("ERBBAU"), zeiger(erbbau), basis);
        Gruppe(b, QStringLiteral("ERBBAU_BEMERKUNG"), zeiger(memo(zeiger(erbbau), "ID_BEMERKUNGEN")), basis);
    }

    // condominium
    if (klasse >= 7 && klasse <= 9) {
        const auto te = l.eins(kTeileigentum, ID);
        Gruppe(b, QStringLiteral("TEILEIGENTUM"), zeiger(te), basis);
        Liste(b, QStringLiteral("STELLPLAETZE"),
              l.lesen(QStringLiteral("SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"), ID),
              QStringLiteral("STELLPLAETZE"));
        Liste(b, QStringLiteral("SONDERNUTZUNG"),
              l.lesen(QStringLiteral("SELECT * FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"), ID),
              QStringLiteral("SONDERNUTZUNG"));
        const struct {
            int art;
            const char *gruppe;
            const char *praefix;
        } arten[] = {{1, "WTE_BESBAUT", "BESBAUT_"}, {3, "WTE_BESEINR", "BESEINR_"}, {5, "WTE_INVENTAR", "INVENTAR_"}};
        const QString einzeln =
            QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art ORDER BY ID");
        for (const auto &a : arten) {
            const QString g = QString::fromLatin1(a.gruppe);
            const QString e = g + QStringLiteral("_EINZEL");
            const QVariant wert = te ? te->wert(QString::fromLatin1(a.praefix) + QStringLiteral("WERT")) : QVariant();
            // Without a record, or with a null in the column, this is -1, which counts below as
            // "not excluded" but does not release the single items.
            const int artspalte = te ? te->zahl((QByteArray(a.praefix) + "ART").constData()) : -1;
            const Saetze teile = te ? l.lesen(einzeln, ID, a.art) : Saetze();
            // the record has special parts of the kind: a value, or items
            // that its kind column does not exclude
            const bool hat = te
                             && ((wert.isValid() && !wert.isNull() && wert.toDouble() != 0)
                                 || ((artspalte <= 0) && !teile.isEmpty()));
            Gruppe(b, g, hat ? zeiger(te) : nullptr, basis);
            // Items are listed only for a stored kind of 0. With a value of 5000 and kind 1, the
            // summary group is filled and the list gets its one blank row; with kind 0, no value
            // and two items, both are filled.
            Liste(b, e, hat && artspalte == 0 ? teile : Saetze(), e);
        }
    }

    // buildings
    if (klasse == 4 || (klasse >= 6 && klasse <= 9)) {
        const auto sachwert = l.eins(kSachwert, ID);
        Schreibe_Gebaeude(b, ID, zeiger(sachwert));
    }

    Gruppe(b, QStringLiteral("FREIE_FELDER"), zeiger(l.eins(kFrei, ID)), basis);
    Gruppe(b, QStringLiteral("BEARBEITUNG"), &*vertrag, basis);

    // The highest counter is the height of the block, at least 1. With 3 parcels, 2 entries in
    // GRDST_ABSCHLAG and 1 in every other list, the next contract starts 3 rows lower.
    int hoehe = 1;
    for (int n : std::as_const(m_zaehler))
        hoehe = qMax(hoehe, n);
    b.Basiszeile += hoehe;
}

// Stacks the buildings of a contract. Each one begins on a common row across all building lists,
// whatever the length of the lists before it.
void TDatenanalyseExport::Schreibe_Gebaeude(TExcelArbeitsblatt &b, int ID, const Satz *Sachwert)
{
    Leser &l = *m_leser;
    const int basis = b.Basiszeile;
    // The counters of all lists written per building. A list added to the loop has to be named
    // here too, or its rows would no longer line up with their building.
    const QStringList zaehler = {QStringLiteral("MIETEINHEIT"),    QStringLiteral("NHK_ZUAB_EINZEL"),
                                 QStringLiteral("GEB_BBW_EINZEL"), QStringLiteral("GEB_BEW_EINZEL"),
                                 QStringLiteral("GEB_BBZ_EINZEL"), QStringLiteral("GEB_BEZ_EINZEL")};
    const struct {
        int art;
        const char *gruppe;
        const char *spalte;
    } arten[] = {
        {1, "GEB_BBW", "BBW_ART"}, {3, "GEB_BEW", "BEW_ART"}, {2, "GEB_BBZ", "BBZ_ART"}, {4, "GEB_BEZ", "BEZ_ART"}};
    int versatz = 0;
    for (const Satz &geb :
         l.lesen(QStringLiteral("SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"), ID)) {
        const QVariant gid = geb.wert(QStringLiteral("ID"));
        Liste(b, QStringLiteral("MIETEINHEIT"),
              l.lesen(QStringLiteral("SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID ORDER BY ID"), gid),
              QStringLiteral("MIETEINHEIT"));
        Gruppe(b, QStringLiteral("GEBAEUDE"), &geb, basis + versatz);
        Gruppe(b, QStringLiteral("NHK_ZUAB"), &geb, basis + versatz);
        // Single entries are read only when the kind column says 2; otherwise Liste gets an empty
        // result and keeps the place with a blank row.
        Liste(b, QStringLiteral("NHK_ZUAB_EINZEL"),
              geb.zahl("NHK_ZUAB_ART") == 2
                  ? l.lesen(QStringLiteral("SELECT * FROM NHK_ZUABSCHLAG WHERE ID_GEBAEUDE=:ID ORDER BY ID"), gid)
                  : Saetze(),
              QStringLiteral("NHK_ZUAB_EINZEL"));
        for (const char *nhk : {"NHK_2010", "NHK_2000"}) {
            const auto s =
                l.eins(QStringLiteral("SELECT * FROM %1 WHERE ID_GEBAEUDE=:ID").arg(QLatin1String(nhk)), gid);
            Gruppe(b, QString::fromLatin1(nhk), s ? &*s : nullptr, basis + versatz);
        }
        for (const auto &a : arten) {
            const QString g = QString::fromLatin1(a.gruppe);
            Gruppe(b, g, &geb, basis + versatz);
            Liste(b, g + QStringLiteral("_EINZEL"),
                  geb.zahl(a.spalte) == 0
                      ? l.lesen(QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE=:ID AND ART=:Art "
                                               "ORDER BY ID"),
                                gid, a.art)
                      : Saetze(),
                  g + QStringLiteral("_EINZEL"));
        }
        // the next building starts below the longest of its lists
        for (const QString &z : zaehler)
            versatz = qMax(versatz, m_zaehler.value(z));
        for (const QString &z : zaehler)
            m_zaehler[z] = versatz;
    }
    Gruppe(b, QStringLiteral("AUSSENANLAGE"), Sachwert, basis);
    // This list has a counter of its own and starts at the contract's first row, beside the
    // buildings and not below them.
    Liste(b, QStringLiteral("AAN_EINZEL"),
          Sachwert && Sachwert->zahl("AAN_ART") == 2
              ? l.lesen(QStringLiteral("SELECT * FROM AUSSENANLAGEN WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"), ID)
              : Saetze(),
          QStringLiteral("AAN_EINZEL"));
    Gruppe(b, QStringLiteral("VORL_SACHWERT"), Sachwert, basis);
}

// --- output -------------------------------------------------------------------------------------------

bool TDatenanalyseExport::Schreibe_Excel(const QString &Datei, const QList<Kriterium> &Kriterien, QString &Fehler)
{
    Datenanalyse_Mappe mappe;
    if (!mappe.Anlegen(Datei, Fehler))
        return false;
    // Sheets appear in the order they are added, so counting down puts the highest used class
    // first and class 1 last, followed by the criteria.
    for (int k = kKlassenanzahl; k >= 1; --k)
        if (Benutzt(k))
            m_blaetter[size_t(k - 1)]->Schreibe_nach_Excel(mappe, Klassenblatt(k));
    mappe.Kriterien_Schreiben(Kriterien);
    return mappe.Schliessen(Fehler);
}

// Sets the class's infix before the last suffix: "auswertung.v2.csv" becomes
// "auswertung.v2.BebGrdst.csv" for class 4, and a name without suffix simply ends with the infix.
QString TDatenanalyseExport::Textdateiname(const QString &Datei, int Klasse)
{
    const QFileInfo f(Datei);
    // QFileInfo gives "." as the path of a bare file name as well; the folder is kept only when
    // the caller wrote "./" himself.
    const QString ordner = f.path() == QLatin1String(".") && !Datei.startsWith(QLatin1String("./"))
                               ? QString()
                               : f.path() + QLatin1Char('/');
    const QString basis = f.completeBaseName();
    const QString endung = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
    return ordner + (basis.isEmpty() ? QString() : basis + QLatin1Char('.')) + Klasseninfix(Klasse) + endung;
}

// Writes one file per used class and stops at the first failure. Geschrieben then names the files
// finished before it, which stay on disk.
bool TDatenanalyseExport::Schreibe_Textdateien(const QString &Datei, QStringList &Geschrieben, QString &Fehler)
{
    for (int k = 1; k <= kKlassenanzahl; ++k) {
        if (!Benutzt(k))
            continue;
        const QString name = Textdateiname(Datei, k);
        if (!m_blaetter[size_t(k - 1)]->Schreibe_Textdatei(name, m_optionen.Trennzeichen, m_optionen.Tausender,
                                                           m_optionen.Kopfzeile, m_optionen.Begrenzer, Fehler))
            return false;
        Geschrieben << name;
    }
    return true;
}

} // namespace qz::dataanalysis
