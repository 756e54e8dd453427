/*
 * Fills the placeholders of the turnover document for one period, and for one postcode if the
 * clerk gives one. Pruefen turns the criteria into a Lauf, Paare computes the values from it, and
 * Erzeuge_RTF_Dokument_GEWOS passes the finished pairs on for writing. Paare walks the block table
 * from top to bottom, reusing one query object, and carries totals from block to block in the
 * registers C, A and P. The order of the table is therefore part of the calculation: a remainder
 * is right only if the blocks before it have left the proper sums. Typbedingungen reads the same
 * table without running a query.
 */
#include "officialstats/reports/bericht_gewos.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "documents/rtftext.h"
#include "documents/statistikbericht.h"
#include "documents/statistikzahlen.h"
#include "documents/ttexterzeugung.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/reports/berichtsablage.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"

#include <QMap>

namespace qz::documents {

namespace Z = Statistikzahlen;

namespace {

// What a block does with the running registers count C, area A, price P
// after its values are written.
enum class Register_GEWOS { Nichts, Setzen, Addieren, Nullen };

// One turnover block: object types, land table, contract types 1 and 3
// (else 3), public-need sales excluded, lines appended, a table joined in
// place of the single table line, its first placeholder "@Bn@" and its
// values: a count, d count as plain digits, h hectares, t thousand euros,
// r count - C, H (area - A) as hectares, T (price - P) as thousand euros,
// and with no query (c) the registers C, A, P themselves.
struct Umsatzblock_GEWOS {
    QList<int> arten;
    bool boden;
    bool typen13;
    bool ohneGemeinbedarf;
    QStringList zeilen;
    QString tabelle;
    int erster;
    // The first letter fills the number in erster and each further letter the next one, so "aht"
    // with erster 16 fills 16, 17 and 18. The letter c alone fills three numbers and therefore has
    // to be the last of its block.
    const char *werte;
    Register_GEWOS reg = Register_GEWOS::Nichts;
    // one of the rows that together make up the count of "@A2@": building
    // land, other unbuilt land, built plots, condominiums; what they leave
    // out (heritable building rights and the like) is the row "@B50@"
    bool teilDerSumme = false;
};

QString Bauweise_GEWOS(const QList<int> &typen)
{
    return TDM_Statistiken::Bauweise_Zeile(typen);
}

const QList<Umsatzblock_GEWOS> &Bloecke_GEWOS()
{
    const QString tt = QStringLiteral("TEILEIGENTUM T");
    const QString tj = QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID");
    // Built once, on the first call. Moving a row changes results: the two blocks from 1 and 4
    // load the registers that block 7 subtracts from, and 24, 28, 30 and 32 add up what block 34
    // subtracts. Block 26 leaves the registers alone because its types 2, 3 and 4 are already
    // contained in block 24; adding it would count those sales twice.
    static const QList<Umsatzblock_GEWOS> t = {
        {{}, false, true, false, {}, {}, 0, "d"},
        {{1},
         true,
         true,
         true,
         {QStringLiteral("AND ((U.BAUW_TYP IS NULL) OR (NOT (U.BAUW_TYP IN (10, 11, 12, 13, 14, 15, 17, 24, 27, 28, "
                         "29))))")},
         {},
         1,
         "aht",
         Register_GEWOS::Setzen},
        {{1}, true, true, true, {Bauweise_GEWOS({10, 11, 12, 13, 14, 15})}, {}, 4, "aht", Register_GEWOS::Addieren},
        {{1}, false, true, true, {}, {}, 7, "rHTaht", Register_GEWOS::Setzen, true},
        {{},
         false,
         true,
         false,
         {QStringLiteral("AND ((V.ART IN (3,4)) OR ((V.ART=1) AND (V.GEMEINBEDARF_FLAG=1)))")},
         {},
         13,
         "aht",
         Register_GEWOS::Addieren,
         true},
        {{3}, false, true, false, {}, {}, 16, "aht"},
        {{}, false, false, false, {}, {}, 19, "c"},
        {{}, false, false, false, {}, {}, 22, "ah", Register_GEWOS::Nullen},
        {{2}, true, true, false, {Bauweise_GEWOS({2, 3, 4, 18, 25, 5, 6})}, {}, 24, "at", Register_GEWOS::Addieren},
        {{2}, true, true, false, {Bauweise_GEWOS({2, 3, 4})}, {}, 26, "at"},
        {{2}, true, true, false, {Bauweise_GEWOS({7, 8, 9, 16, 19, 20})}, {}, 28, "at", Register_GEWOS::Addieren},
        {{2}, true, true, false, {Bauweise_GEWOS({14, 15})}, {}, 30, "at", Register_GEWOS::Addieren},
        {{2}, true, true, false, {Bauweise_GEWOS({10, 11, 12, 13})}, {}, 32, "at", Register_GEWOS::Addieren},
        {{2}, false, true, false, {}, {}, 34, "rTat", Register_GEWOS::Nichts, true},
        {{5, 6}, false, true, false, {}, {}, 38, "at", Register_GEWOS::Nichts, true},
        {{5}, false, true, false, {}, {}, 40, "at"},
        {{5}, false, true, false, {tj, QStringLiteral("AND T.TEILMARKT =1")}, tt, 42, "at"},
        {{5}, false, true, false, {tj, QStringLiteral("AND T.TEILMARKT =3")}, tt, 44, "at"},
        {{5}, false, true, false, {tj, QStringLiteral("AND T.TEILMARKT =2")}, tt, 46, "at"},
    };
    return t;
}

// The lines of a block that name the building-use type.
QStringList Typzeilen_GEWOS(const QStringList &zeilen)
{
    // The filter looks for the column name in the text, so a restriction worded without BAUW_TYP
    // does not show up in Typbedingungen.
    return zeilen.filter(QStringLiteral("BAUW_TYP"));
}

QString Hektar_GEWOS(double qm)
{
    // 12,500 m² become 1.25.
    return Z::Fest(qm / 10000.0, 2);
}

QString Tausend_GEWOS(double euro)
{
    // 250,000 euros become 250, without decimals.
    return Z::Fest(euro / 1000.0, 0);
}

QString Zwei_Stellen_GEWOS(double wert)
{
    return Tausendertrennzeichen_Einfuegen(qz::text::formatFloat(QStringLiteral("0.00"), wert), true);
}

} // namespace

std::optional<Bericht_GEWOS::Lauf> Bericht_GEWOS::Pruefen(const Kriterien &k)
{
    const QString jv = k.Reg_Jahr_Von.trimmed(), jb = k.Reg_Jahr_Bis.trimmed();
    // Returning nullopt from the lambda lets each failed check show its message and leave Pruefen
    // in a single statement.
    auto melde = [](const QString &text) {
        MessageDlg(text, MessageType::Information, DialogButton::Ok);
        return std::nullopt;
    };
    if (const QString fehler = Statistikbericht::Zeitraumfehler(jv, jb, k.Von, k.Bis); !fehler.isEmpty())
        return melde(fehler);
    Lauf l;
    // The start year alone decides which kind of period applies: if it is filled in, the two dates
    // are not copied into the Lauf and Registrierjahre tells the queries which pair to use.
    if (!jv.isEmpty()) {
        l.Zeitraum.Registrierjahre = true;
        if (!Statistikbericht::Ganzzahl(jv, l.Zeitraum.Jahr_Von)
            || !Statistikbericht::Ganzzahl(jb, l.Zeitraum.Jahr_Bis))
            return melde(QStringLiteral("Bitte geben Sie die Registrierjahre als ganze Zahlen ein."));
    } else {
        l.Zeitraum.Datum_Von = k.Von;
        l.Zeitraum.Datum_Bis = k.Bis;
    }
    // Mit_PLZ is kept apart from the number because PLZ is 0 when the field is blank, and that 0
    // must not be taken for a postcode to search for.
    if (!k.PLZ.trimmed().isEmpty()) {
        l.Mit_PLZ = true;
        if (!Statistikbericht::Ganzzahl(k.PLZ, l.PLZ))
            return melde(QStringLiteral("Bitte geben Sie die Postleitzahl als ganze Zahl ein."));
    }
    return l;
}

Tauschliste Bericht_GEWOS::Paare(TDM_Statistiken &st, const Kriterien &k, const Lauf &l, int kennung,
                                 const Tauschliste &auswahl, const Tauschliste &standard, int *gezaehlt)
{
    QMap<int, QString> b;
    QString a2;
    Statistikumsatz r; // the registers C, A, P
    Statistikumsatz gesamt, zeilen; // "@A2@" and the rows that make it up
    for (const Umsatzblock_GEWOS &blk : Bloecke_GEWOS()) {
        Statistikumsatz u;
        // A block starting with c runs no query. Its u stays at zero, and the values come from the
        // registers.
        if (*blk.werte != 'c') {
            st.Setze_SQL_Gewos(l.Zeitraum, kennung, k.Geeignet_Ja_Bedingt, blk.arten, l.Mit_PLZ, blk.boden, blk.typen13,
                               blk.ohneGemeinbedarf, l.PLZ);
            data::Query &q = *st.IBQuery_Gewos;
            if (!blk.tabelle.isEmpty())
                TDM_Statistiken::Tabelle_Anfuegen(q, blk.tabelle);
            // These lines begin with AND and narrow the query just set up, so they have to be
            // added after Setze_SQL_Gewos and before Lese_Umsatz.
            for (const QString &z : blk.zeilen)
                q.sql() << z;
            u = TDM_Statistiken::Lese_Umsatz(q);
        }
        int n = blk.erster;
        // The letters are evaluated before the registers change, so a block can subtract the old
        // sums and then replace them. With 12 and 5 sales in blocks 1 and 4 and 20 in block 7,
        // "@B7@" becomes 20 - 17 = 3 and "@B10@" becomes 20; Setzen then leaves 20 for the blocks
        // that follow.
        for (const char *w = blk.werte; *w; ++w, ++n) {
            switch (*w) {
            case 'd':
                a2 = QString::number(u.Anzahl);
                gesamt = u;
                break;
            case 'a': b[n] = Z::Anzahl(u.Anzahl); break;
            case 'h': b[n] = Hektar_GEWOS(u.Flaeche); break;
            case 't': b[n] = Tausend_GEWOS(u.Kaufpreis); break;
            case 'r': b[n] = Z::Anzahl(u.Anzahl - r.Anzahl); break;
            case 'H': b[n] = Hektar_GEWOS(u.Flaeche - r.Flaeche); break;
            case 'T': b[n] = Tausend_GEWOS(u.Kaufpreis - r.Kaufpreis); break;
            case 'c':
                b[n] = Z::Anzahl(r.Anzahl);
                b[n + 1] = Hektar_GEWOS(r.Flaeche);
                b[n + 2] = Tausend_GEWOS(r.Kaufpreis);
                break;
            default: break;
            }
        }
        // The area is not summed here because "@B50@" needs the count and "@B51@" the price, and
        // nothing else reads zeilen.
        if (blk.teilDerSumme) {
            zeilen.Anzahl += u.Anzahl;
            zeilen.Kaufpreis += u.Kaufpreis;
        }
        switch (blk.reg) {
        case Register_GEWOS::Nichts: break;
        case Register_GEWOS::Setzen: r = u; break;
        case Register_GEWOS::Addieren:
            r.Anzahl += u.Anzahl;
            r.Flaeche += u.Flaeche;
            r.Kaufpreis += u.Kaufpreis;
            break;
        // The area keeps its old value. No later block uses H or c, the letters that read it; a
        // new one that does would need the area reset here as well.
        case Register_GEWOS::Nullen:
            r.Anzahl = 0;
            r.Kaufpreis = 0;
            break;
        }
    }

    st.Setze_SQL_Gewos_WTE(l.Zeitraum, kennung, l.Mit_PLZ, k.Geeignet_Ja_Bedingt, l.PLZ);
    const QList<double> w = TDM_Statistiken::Erste_Zeile(
        *st.IBQuery_Gewos_WTE, {QStringLiteral("I_ANZAHL"), QStringLiteral("D_WF"), QStringLiteral("D_REL_KAUFPREIS")});
    const int anzahl = int(w.at(0));
    const double wf = w.at(1), rel = w.at(2);
    // A count of zero leaves the text empty instead of dividing by it. With 3 rows and a D_WF
    // total of 240, "@B49@" shows 80 with two decimals.
    b[48] = qAbs(anzahl) < 1 ? QString() : Zwei_Stellen_GEWOS(rel / anzahl);
    b[49] = qAbs(anzahl) < 1 ? QString() : Zwei_Stellen_GEWOS(wf / anzahl);

    // With 100 contracts in total and 40, 10, 30 and 15 in the four marked rows, 5 remain. The
    // marked rows must not overlap, or this remainder comes out too small.
    b[50] = Z::Anzahl(gesamt.Anzahl - zeilen.Anzahl);
    if (gezaehlt)
        *gezaehlt = gesamt.Anzahl;
    b[51] = Tausend_GEWOS(gesamt.Kaufpreis - zeilen.Kaufpreis);

    Tauschliste p;
    // The loop covers the whole range 1 to 51, and value() gives an empty text for a number that
    // no block has set. A block numbered beyond 51 would be computed but not passed on until this
    // limit is raised.
    for (int n = 1; n <= 51; ++n)
        p << TauschObjekt::Text(QStringLiteral("@B%1@").arg(n), b.value(n));
    // Each remark is converted on its own and joined afterwards, so that the conversion does not
    // touch the \par control word between them.
    QStringList bemerkungen;
    for (const QString &z : k.Bemerkungen)
        bemerkungen << RTF_Text(z);
    p << TauschObjekt::RTF(QStringLiteral("@C1@"), bemerkungen.join(QStringLiteral("\\par ")));
    p << auswahl;
    p << TauschObjekt::Text(QStringLiteral("@A1@"), k.Geschaeftsjahr) << TauschObjekt::Text(QStringLiteral("@A2@"), a2);
    p << standard;
    return p;
}

QList<std::pair<QString, QStringList>> Bericht_GEWOS::Typbedingungen()
{
    QList<std::pair<QString, QStringList>> t;
    // Taking the conditions from the table that Paare uses keeps both in step: a changed type list
    // appears here without further work.
    for (const Umsatzblock_GEWOS &b : Bloecke_GEWOS())
        if (const QStringList z = Typzeilen_GEWOS(b.zeilen); !z.isEmpty())
            t.append({QStringLiteral("@B%1@").arg(b.erster), z});
    return t;
}

QString Bericht_GEWOS::Erzeuge_RTF_Dokument_GEWOS(TTexterzeugung &t, TDM_Datenbanken &dm, const Kriterien &k,
                                                  const QString &dialogpfad)
{
    const std::optional<Lauf> l = Pruefen(k);
    if (!l)
        return QString();
    TDM_Statistiken st(&dm);
    int vertraege = 0;
    // All figures are computed before anything is written, because the number of contracts that
    // decides whether there is a document comes out of the same pass.
    const Tauschliste p =
        Paare(st, k, *l, t.Auswahlwert, Statistikbericht::Auswahlpaare(t), t.Standardpaare(), &vertraege);
    if (vertraege == 0) {
        MessageDlg(officialstats::Nichts_Gezaehlt(QStringLiteral("kein Dokument")), MessageType::Information,
                   DialogButton::Ok);
        return QString();
    }
    QString zeitraum = QStringLiteral("Mitteilung GEWOS, ") + officialstats::Berichtszeitraum(l->Zeitraum);
    if (l->Mit_PLZ)
        zeitraum += QStringLiteral(", PLZ ") + QString::number(l->PLZ);
    // The writing is handed over as a callback that returns a list of paths. value(0) turns an
    // empty list into an empty string, which callers read as "no document".
    return officialstats::Bericht_Schreiben(dialogpfad, zeitraum,
                                            [&] {
                                                return QStringList {Statistikbericht::Ausgeben(
                                                    t, QStringLiteral("Mitteilung_GEWOS.rtf"), p, dialogpfad)};
                                            })
        .value(0);
}

} // namespace qz::documents
