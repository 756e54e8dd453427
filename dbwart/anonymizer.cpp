/*
 * Finds contracts by registration number and year or by date and empties their personal columns in
 * the database. Anonymisierungsfelder declares what can be emptied and how each table's rows are
 * reached from contract IDs. Selektieren runs the query for the criteria and keeps the hits' IDs
 * in blocks; Anweisungen crosses the ticked entries with these blocks into finished SQL, and
 * Anonymisieren executes it. A selection therefore has to come before the run, and the ticks set
 * through Felder have to be in place by then.
 */
#include "dbwart/anonymizer.h"

#include "core/qzexception.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

namespace qz::dbwart {

namespace {

const QString kAnonVertrag = QStringLiteral("VERTRAGSDATEN");
const QString kAnonParteien = QStringLiteral("KAEUFER_VERKAUEFER");
const QString kAnonFrei = QStringLiteral("FREIE_DEFINITION");

// The rows of a table that hangs below the contract's parcels, parties or
// buildings, for the contract IDs "%1".
const QString kWegFlurstuecke =
    QStringLiteral("ID_GRUNDBUCH in (select ID from GRUNDBUCH where ID_VERTRAGSDATEN in (%1))");
const QString kWegGebaeude = QStringLiteral("ID_GEBAEUDE in (select ID from GEBAEUDE where ID_VERTRAGSDATEN in (%1))");

// The memo references "O.%2" of the rows that belong to the contracts "%1",
// reached from the contracts' side along indexed keys (a memo row is then
// found by its own key, never by scanning the memos).
const QString kMemoVertrag = QStringLiteral("select O.%2 from VERTRAGSDATEN O where O.ID in (%1)");
const QString kMemoUnbebaut = QStringLiteral("select O.%2 from UNBEBAURLAND O where O.ID_VERTRAGSDATEN in (%1)");
const QString kMemoErbbau = QStringLiteral("select O.%2 from ERBBAU O where O.ID_VERTRAGSDATEN in (%1)");
// BWK rows are referred to from buildings and from rental units, so both paths are joined. Both
// halves call the BWK row O, because the same "%1" and "%2" are filled in throughout.
const QString kMemoBwk =
    QStringLiteral("select O.%2 from GEBAEUDE G join BWK O on O.ID = G.ID_BWK where G.ID_VERTRAGSDATEN in (%1) "
                   "union all select O.%2 from MIETEINHEITEN M join BWK O on O.ID = M.ID_BWK where "
                   "M.ID_VERTRAGSDATEN in (%1)");
const QString kMemoRnd = QStringLiteral("select O.%2 from GEBAEUDE G join RND_BESTIMMUNG O on O.ID_GEBAEUDE = G.ID "
                                        "where G.ID_VERTRAGSDATEN in (%1)");

} // namespace

// Zusammenfassung starts a new line whenever the group changes, so the entries of one group have
// to stay together. None of the listed columns is a key, a reference or ART, on which the
// conditions rely; no statement therefore cuts the path of a later one, whatever their order.
std::vector<TFeldModel> Anonymisierungsfelder()
{
    std::vector<TFeldModel> out;
    auto feld = [&out](const QString &tabelle, const QString &gruppe, const QString &schluessel, int art,
                       const QString &spalte, const QString &text, const QString &weg = QString()) {
        // The members are filled by position, and the first five are all QString: the column comes
        // before the key here, while the parameters have the key first. A swap would compile and
        // yield wrong SQL. Each entry starts ticked.
        out.push_back({tabelle, gruppe, spalte, schluessel, text, true, art, weg, QString(), {}});
    };
    const std::pair<const char *, const char *> vertrag[] = {{"GR_POSTLEITZAHL", "PLZ"},
                                                             {"GR_ORTSNAME", "Ort"},
                                                             {"GR_STRASSE", "Strasse"},
                                                             {"GR_HAUSNUMMER", "Hs. Nr."},
                                                             {"NOTAR_AMTSGERICHT", "Notar / Amtsgericht"},
                                                             {"URKUNDENNR", "Urkunde Nr."}};
    for (const auto &[spalte, text] : vertrag)
        feld(kAnonVertrag, QStringLiteral("Vertragsdaten"), QStringLiteral("ID"), -1, QLatin1String(spalte),
             QString::fromUtf8(text));
    const std::pair<const char *, const char *> partei[] = {
        {"VORNAME", "Vorname"},    {"NACHNAME", "Nachname"}, {"TITEL", "Titel"},    {"NUMMER", "Nummer"},
        {"BERUF", "Beruf"},        {"POSTLEITZAHL", "PLZ"},  {"ORTSNAME", "Ort"},   {"STRASSE", "Strasse"},
        {"HAUSNUMMER", "Hs. Nr."}, {"FIRMA", "Firma"},       {"FIRMA2", "Firma 2"}, {"FIRMA3", "Firma 3"},
        {"NATION", "Nation"},      {"ANREDE", "Anrede"}};
    const char *const parteien[] = {"Käufer", "Verkäufer", "Sonstige Adressen"};
    // The loop index is the value of ART, so the order of the captions is fixed: 0 buyers, 1
    // sellers, 2 other addresses. Reordering them would empty other parties than the caption says.
    // The contacts' condition asks for ART of the party row in a subselect, so their own Art stays
    // -1.
    for (int art = 0; art < 3; ++art) {
        const QString gruppe = QString::fromUtf8(parteien[art]);
        for (const auto &[spalte, text] : partei)
            feld(kAnonParteien, gruppe, QStringLiteral("ID_VERTRAGSDATEN"), art, QLatin1String(spalte),
                 QString::fromUtf8(text));
        // the contacts (telephone, e-mail, the persons behind them) go as rows
        feld(QStringLiteral("KAEUFER_KONTAKT"), gruppe, QStringLiteral("ID_KAEUFER_VERKAUEFER"), -1, QString(),
             QStringLiteral("Kontakte (Telefon, E-Mail, Ansprechpartner)"),
             QStringLiteral("ID_KAEUFER_VERKAUEFER in (select ID from KAEUFER_VERKAUEFER where ID_VERTRAGSDATEN in "
                            "(%1) and ART = ")
                 + QString::number(art) + QLatin1Char(')'));
    }
    for (int i = 1; i <= 8; ++i) {
        feld(kAnonFrei, QStringLiteral("Textfelder"), QStringLiteral("ID_VERTRAGSDATEN"), -1,
             QStringLiteral("FREI_TEXT_%1_LABEL").arg(i), QStringLiteral("Textfeld %1 Merkmal").arg(i));
        feld(kAnonFrei, QStringLiteral("Textfelder"), QStringLiteral("ID_VERTRAGSDATEN"), -1,
             QStringLiteral("FREI_TEXT_%1").arg(i), QStringLiteral("Textfeld %1 Beschr.").arg(i));
    }
    const std::pair<const char *, const char *> zahl[] = {{"FREI_ZAHL_%1_EINHEIT", "Zahlfeld %1 Einheit"},
                                                          {"FREI_ZAHL_%1", "Zahlfeld %1 Wert"},
                                                          {"FREI_ZAHL_%1_LABEL", "Zahlfeld %1 Merkmal"}};
    // Unlike the text fields, these run by kind first: eight units, then eight values, then eight
    // labels. With i = 3 the first pattern gives FREI_ZAHL_3_EINHEIT and the caption "Zahlfeld 3
    // Einheit".
    for (const auto &[spalte, text] : zahl)
        for (int i = 1; i <= 8; ++i)
            feld(kAnonFrei, QStringLiteral("Zahlfelder"), QStringLiteral("ID_VERTRAGSDATEN"), -1,
                 QString::fromLatin1(spalte).arg(i), QString::fromLatin1(text).arg(i));

    // what else names the plot or a person in the contract's own row
    const QString weitere = QStringLiteral("Weitere Vertragsangaben");
    const std::pair<const char *, const char *> vertragWeitere[] = {{"POSTLEITZAHL", "PLZ (Vertrag)"},
                                                                    {"KAEUFER_TYP_ERG", "Käufer (Ergänzung)"},
                                                                    {"VERKAEUFER_TYP_ERG", "Verkäufer (Ergänzung)"},
                                                                    {"AUFTEILUNGSPLAN_NR", "Aufteilungsplan-Nr."}};
    for (const auto &[spalte, text] : vertragWeitere)
        feld(kAnonVertrag, weitere, QStringLiteral("ID"), -1, QLatin1String(spalte), QString::fromUtf8(text));
    feld(QStringLiteral("ERBBAU"), weitere, QStringLiteral("ID_VERTRAGSDATEN"), -1,
         QStringLiteral("ERBBAUBERECHTIGTER"), QStringLiteral("Erbbauberechtigter"));
    feld(QStringLiteral("ERBBAU"), weitere, QStringLiteral("ID_VERTRAGSDATEN"), -1, QStringLiteral("ERBBAURECHTSGEBER"),
         QStringLiteral("Erbbaurechtsgeber"));

    // land register and parcels: what identifies the plot; district, Flur
    // and areas stay for the evaluation
    const QString grundbuch = QStringLiteral("Grundbuch und Flurstücke");
    const std::pair<const char *, const char *> blatt[] = {{"GRUNDBUCHBAND", "Grundbuch Band"},
                                                           {"GRUNDBUCHBLATT", "Grundbuch Blatt"},
                                                           {"GRUNDBUCH_LFD_NR", "Grundbuch lfd. Nr."},
                                                           {"RECHTE_BELASTUNGEN", "Rechte und Belastungen"}};
    for (const auto &[spalte, text] : blatt)
        feld(QStringLiteral("GRUNDBUCH"), grundbuch, QStringLiteral("ID_VERTRAGSDATEN"), -1, QLatin1String(spalte),
             QString::fromUtf8(text));
    const std::pair<const char *, const char *> flurstueck[] = {{"FLURSTUCK_1", "Flurstück"},
                                                                {"FLURSTUCK_2", "Flurstück (Nenner)"},
                                                                {"GIS_INFOTEXT", "Flurstückskennzeichen (GIS)"},
                                                                {"LAGE", "Lagebezeichnung"},
                                                                {"HINWEISE", "Hinweise"},
                                                                {"NOTIZ", "Notiz"},
                                                                {"GK_R", "Rechtswert"},
                                                                {"GK_H", "Hochwert"},
                                                                {"GEOMETRIE", "Geometrie"}};
    // A parcel is reached through its land-register row, hence the extra path; the GRUNDBUCH
    // entries above use ID_VERTRAGSDATEN directly and need none.
    for (const auto &[spalte, text] : flurstueck)
        feld(QStringLiteral("FLURSTUECKE"), grundbuch, QStringLiteral("ID_GRUNDBUCH"), -1, QLatin1String(spalte),
             QString::fromUtf8(text), kWegFlurstuecke);

    // memos, free texts and attachments
    const QString bemerkungen = QStringLiteral("Bemerkungen und Dokumente");
    // A memo entry empties TEXT in MEMOFELDER, keyed by the memo's ID. The table that refers to
    // the memo goes into Verweistabelle, its referring columns into Verweise. A non-empty Verweise
    // is what makes Anweisungen treat Weg as a select instead of a condition.
    auto memo = [&out, &bemerkungen](const char *text, const char *tabelle, const QString &weg,
                                     const QStringList &verweise) {
        out.push_back({QStringLiteral("MEMOFELDER"), bemerkungen, QStringLiteral("TEXT"), QStringLiteral("ID"),
                       QString::fromUtf8(text), true, -1, weg, QLatin1String(tabelle), verweise});
    };
    memo("Bemerkungen zum Vertrag", "VERTRAGSDATEN", kMemoVertrag,
         {QStringLiteral("ID_MEMO"), QStringLiteral("ID_MEMO_HISTORIE"), QStringLiteral("ID_MEMO_ERFASSUNG"),
          QStringLiteral("ID_MEMO_GIS")});
    memo("Bemerkungen zum Grund und Boden", "UNBEBAURLAND", kMemoUnbebaut, {QStringLiteral("ID_BEMERKUNGEN")});
    memo("Bemerkungen zum Erbbaurecht", "ERBBAU", kMemoErbbau, {QStringLiteral("ID_BEMERKUNGEN")});
    memo("Bemerkungen zu den Bewirtschaftungskosten", "BWK", kMemoBwk,
         {QStringLiteral("ID_MEMO_BETRIEB"), QStringLiteral("ID_MEMO_INST"), QStringLiteral("ID_MEMO_MIETA"),
          QStringLiteral("ID_MEMO_SCHOEN"), QStringLiteral("ID_MEMO_TGR"), QStringLiteral("ID_MEMO_VERW")});
    memo("Bemerkungen zur Restnutzungsdauer", "RND_BESTIMMUNG", kMemoRnd,
         {QStringLiteral("ID_MEMO_AUSSENWAENDE"), QStringLiteral("ID_MEMO_BAEDER"),
          QStringLiteral("ID_MEMO_DACHEINDECKUNG"), QStringLiteral("ID_MEMO_FENSTER"),
          QStringLiteral("ID_MEMO_GRUNDRISSGESTALTUNG"), QStringLiteral("ID_MEMO_HEIZUNG"),
          QStringLiteral("ID_MEMO_INNENAUSBAU"), QStringLiteral("ID_MEMO_LEITUNGSSYSTEME"),
          QStringLiteral("ID_MEMO_MODERN_BAEDER"), QStringLiteral("ID_MEMO_GESAMTABSCHLAG")});
    feld(QStringLiteral("GEBAEUDE"), bemerkungen, QStringLiteral("ID_VERTRAGSDATEN"), -1,
         QStringLiteral("NHK_ZUAB_BEGRUENDUNG"), QStringLiteral("Begründung der NHK-Zu- und Abschläge"));
    feld(QStringLiteral("RND_BESTIMMUNG"), bemerkungen, QStringLiteral("ID_GEBAEUDE"), -1,
         QStringLiteral("BESCHREIBUNG_RND"), QStringLiteral("Beschreibung der Restnutzungsdauer"), kWegGebaeude);
    feld(QStringLiteral("ZUS_OBJEKTE"), bemerkungen, QStringLiteral("ID_VERTRAGSDATEN"), -1, QString(),
         QStringLiteral("Fotos, Dokumente und Verweise"));
    return out;
}

namespace {

// One bounded part ("BETWEEN", ">=", "<=") of a column, empty without a bound.
QString anonBereich(const QString &spalte, bool von, bool bis, const QString &pVon, const QString &pBis)
{
    // BETWEEN includes both ends, as ">=" and "<=" do, so a bound means the same with or without
    // its partner. For V.REG_NR with both bounds the result is "V.REG_NR BETWEEN :NR_VON AND
    // :NR_BIS". A lower bound above the upper one matches no row.
    if (von && bis)
        return QStringLiteral("%1 BETWEEN :%2 AND :%3").arg(spalte, pVon, pBis);
    if (von)
        return QStringLiteral("%1 >= :%2").arg(spalte, pVon);
    if (bis)
        return QStringLiteral("%1 <= :%2").arg(spalte, pBis);
    return QString();
}

QVariant anonGanzeZahl(const QString &text, const QString &was)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 12 " counts as 12. "12a" raises the exception,
    // and so does a text of blanks only, since SQL_Erzeugen skips just the truly empty text.
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("%1 \"%2\" ist keine ganze Zahl.").arg(was, text));
    return n;
}

} // namespace

bool TAnonymizerSelektionskriterien::Ist_Leer() const
{
    // Looks at the bounds of both modes, whatever Modus says. When it returns true, SQL_Erzeugen
    // writes no WHERE at all, so empty criteria select every contract.
    return RegNrVon.isEmpty() && RegNrBis.isEmpty() && RegJahrVon.isEmpty() && RegJahrBis.isEmpty() && DatumVon.isNull()
           && DatumBis.isNull();
}

QString TAnonymizerSelektionskriterien::SQL_Erzeugen(QList<std::pair<QString, QVariant>> *werte) const
{
    QList<std::pair<QString, QVariant>> eigene;
    // Values are appended to the caller's list without clearing it. Without a list they go to the
    // local one, and the check for whole numbers still runs.
    QList<std::pair<QString, QVariant>> &w = werte ? *werte : eigene;
    QString sql = QStringLiteral("SELECT ID, REG_NR, REG_JAHR, VERTRAGSDATUM FROM VERTRAGSDATEN V ");
    if (!Ist_Leer()) {
        sql += QStringLiteral(" WHERE ");
        if (Modus == 1) {
            const std::pair<QString, QString> grenzen[] = {{QStringLiteral("NR_VON"), RegNrVon},
                                                           {QStringLiteral("NR_BIS"), RegNrBis},
                                                           {QStringLiteral("JAHR_VON"), RegJahrVon},
                                                           {QStringLiteral("JAHR_BIS"), RegJahrBis}};
            for (const auto &[name, text] : grenzen)
                if (!text.isEmpty())
                    w.append({name, anonGanzeZahl(text, name.startsWith(QLatin1String("NR"))
                                                            ? QStringLiteral("Die Registriernummer")
                                                            : QStringLiteral("Das Registrierjahr"))});
            const QString nr = anonBereich(QStringLiteral("V.REG_NR"), !RegNrVon.isEmpty(), !RegNrBis.isEmpty(),
                                           QStringLiteral("NR_VON"), QStringLiteral("NR_BIS"));
            const QString jahr = anonBereich(QStringLiteral("V.REG_JAHR"), !RegJahrVon.isEmpty(), !RegJahrBis.isEmpty(),
                                             QStringLiteral("JAHR_VON"), QStringLiteral("JAHR_BIS"));
            // Number and year are two independent conditions. Numbers 10 to 20 with years 2015 to
            // 2016 take 10 to 20 of both years, not the stretch from 10/2015 to 20/2016. The AND
            // is written only when both parts have text; with a year bound alone the number part
            // is empty.
            sql +=
                QLatin1Char(' ') + jahr + (!jahr.isEmpty() && !nr.isEmpty() ? QStringLiteral(" AND ") : QString()) + nr;
        } else {
            if (!DatumVon.isNull())
                w.append({QStringLiteral("DATUM_VON"), DatumVon});
            if (!DatumBis.isNull())
                w.append({QStringLiteral("DATUM_BIS"), DatumBis});
            sql += QLatin1Char(' ')
                   + anonBereich(QStringLiteral("V.VERTRAGSDATUM"), !DatumVon.isNull(), !DatumBis.isNull(),
                                 QStringLiteral("DATUM_VON"), QStringLiteral("DATUM_BIS"));
        }
    }
    return sql + QStringLiteral(" ORDER BY REG_JAHR, REG_NR");
}

void TIdListContainer::Hinzufuegen(const QString &id)
{
    // A block is opened only when an ID needs it, so no block is empty and no statement gets an
    // empty IN list. 3000 IDs give blocks of 1499, 1499 and 2.
    if (m_listen.isEmpty() || m_listen.last().size() >= kAnonymisierungsBlock)
        m_listen.append(QStringList());
    m_listen.last().append(id);
}

int TIdListContainer::Anzahl() const
{
    int n = 0;
    for (const QStringList &l : m_listen)
        n += int(l.size());
    return n;
}

QStringList TIdListContainer::Bloecke() const
{
    QStringList out;
    for (const QStringList &l : m_listen)
        out << l.join(QLatin1Char(','));
    return out;
}

// The object works on its own copy of the field list. Ticks changed through Felder stay for later
// selections, since Selektieren replaces only the IDs.
TAnonymizer::TAnonymizer(TDM_DBWart &dm)
    : m_dm(dm)
    , m_felder(Anonymisierungsfelder())
{ }

TSelectTreeDataArray TAnonymizer::Selektieren(const TAnonymizerSelektionskriterien &kriterien)
{
    // The old IDs go before the criteria are turned into SQL. If a bound is no whole number, the
    // exception leaves the container empty, and a later run cannot hit the contracts of the
    // previous selection.
    m_ids.Leeren();
    QList<std::pair<QString, QVariant>> werte;
    const QString sql = kriterien.SQL_Erzeugen(&werte);
    std::unique_ptr<data::Query> q = m_dm.Create_IBQuery();
    q->sql().setText(sql);
    for (const auto &[name, wert] : std::as_const(werte))
        q->paramByName(name).setValue(wert);
    TSelectTreeDataArray treffer;
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const QDate datum = q->fieldByName(QStringLiteral("VERTRAGSDATUM")).asDate();
        treffer.append({q->fieldByName(QStringLiteral("REG_NR")).asString(),
                        q->fieldByName(QStringLiteral("REG_JAHR")).asString(),
                        datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString()});
        // IDs come from the database as integers: the IN lists hold numbers only
        m_ids.Hinzufuegen(QString::number(q->fieldByName(QStringLiteral("ID")).asInteger()));
    }
    q->close();
    return treffer;
}

QStringList TAnonymizer::Anweisungen() const
{
    QStringList out;
    const QStringList bloecke = m_ids.Bloecke();
    // Yields one statement per ticked entry and block, for memos also per referring column: a memo
    // entry with four columns and two blocks gives eight. Without a selection there are no blocks
    // and the result is empty.
    for (const TFeldModel &f : m_felder) {
        if (!f.Ausgewaehlt)
            continue;
        for (const QString &ids : bloecke) {
            // Without a path the key column itself holds the contract ID, giving "ID in (5,9)".
            // With one, replace fills every "%1", which the BWK select has twice, and leaves "%2"
            // for the memo branch.
            const QString bedingung = f.Weg.isEmpty() ? QStringLiteral("%1 in (%2)").arg(f.Schluessel, ids)
                                                      : QString(f.Weg).replace(QLatin1String("%1"), ids);
            // For ID_MEMO and the IDs 5 and 9 the block loops over "select O.ID_MEMO from
            // VERTRAGSDATEN O where O.ID in (5,9)" and sets TEXT to null in the MEMOFELDER row
            // with that ID. A reference that is NULL matches no row, and a memo met twice is just
            // emptied again.
            if (!f.Verweise.isEmpty()) {
                // each memo row by its key, from the rows that refer to it
                for (const QString &verweis : f.Verweise)
                    out << QStringLiteral("execute block as declare variable i integer; begin for %1 into :i do "
                                          "update %2 set %3 = null where %4 = :i; end")
                               .arg(QString(bedingung).replace(QLatin1String("%2"), verweis), f.Tabelle, f.Spalte,
                                    f.Schluessel);
                continue;
            }
            if (f.Spalte.isEmpty()) {
                out << QStringLiteral("delete from %1 where %2").arg(f.Tabelle, bedingung);
                continue;
            }
            QString sql = QStringLiteral("update %1 set %2 = null where %3").arg(f.Tabelle, f.Spalte, bedingung);
            // The entries for buyers, sellers and other addresses name the same columns; only the
            // kind keeps them apart. Art 0 gives "update KAEUFER_VERKAUEFER set VORNAME = null
            // where ID_VERTRAGSDATEN in (5,9)" followed by "AND art = 0".
            if (f.Tabelle == kAnonParteien)
                sql += QStringLiteral("\n AND art = %1 ").arg(f.Art);
            out << sql;
        }
    }
    return out;
}

QStringList TAnonymizer::Zusammenfassung() const
{
    QStringList out;
    QString gruppe;
    QStringList felder;
    // Writes out the group collected so far. It runs at each change of group, before the name is
    // replaced, and once more after the loop for the last group. A group without a ticked entry
    // has no captions and gets no line.
    auto abschliessen = [&] {
        if (!felder.isEmpty())
            out << QStringLiteral("%1: %2").arg(gruppe, felder.join(QStringLiteral(", ")));
        felder.clear();
    };
    for (const TFeldModel &f : m_felder) {
        if (f.Gruppe != gruppe) {
            abschliessen();
            gruppe = f.Gruppe;
        }
        if (f.Ausgewaehlt)
            felder << f.Beschriftung;
    }
    abschliessen();
    return out;
}

void TAnonymizer::Anonymisieren()
{
    fb::Transaction &t = m_dm.Transaktion_Quendra();
    // A transaction already running is used as it is, so whatever else is pending in it is
    // committed together with the run.
    if (!t.isActive())
        t.start();
    // The destructor commits on both ways out, so the guard has to stand before the first
    // statement. When a statement throws, the loop ends there: what was emptied before stays
    // emptied, the remaining statements are not run, and the exception goes on to the caller.
    struct Festschreiben {
        fb::Transaction &t;
        ~Festschreiben()
        {
            // No exception may leave the destructor while another one is on its way, as C++ would
            // then end the program.
            try {
                if (t.isActive())
                    t.commit();
            } catch (...) {
                // the commit's own error would hide the first one
            }
        }
    } festschreiben {t};
    // the statements carry no parameters (the IDs come from the database)
    for (const QString &sql : Anweisungen())
        t.executeImmediate(sql);
}

} // namespace qz::dbwart
