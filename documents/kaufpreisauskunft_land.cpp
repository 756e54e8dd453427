#include "documents/kaufpreisauskunft_land.h"

#include "core/calcrout.h"
#include "documents/gewaehlte_treffer.h"
#include "documents/kaufpreistexte.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"

#include <QDate>

namespace qz::documents {

namespace kpl {

using Z = Kaufpreisauskunft_Zellen;

// The criteria fields of the search form of undeveloped building land,
// "@SK01@" .. "@SK11@"; an empty name stands for an empty placeholder.
const struct {
    const char *Feld;
    const char *Einheit;
} kKriterienUBBL[] = {{"", ""},
                      {"QZ_SearchEdit1", ""},
                      {"SE_Plz", ""},
                      {"SE_Strasse", ""},
                      {"SE_Art_Baul_Nutz", ""},
                      {"Edit12", ""},
                      {"Edit18", " m²"},
                      {"SE_BauweiseTyp", ""},
                      {"QZ_SearchEdit3", ""},
                      {"SE_Vertragsdatum", ""},
                      {"SE_Gemarkung", ""}};

} // namespace kpl

QString Kaufpreisauskunft_Land::Zeile_UBBL(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                                           const Kaufpreisauskunft_Zellen::Bez &bez)
{
    using namespace kpl;
    data::Query *v = Kaufpreistexte::Erste_Zeile(text, "IBQuery_Vertragsdaten");
    data::Query *l = Kaufpreistexte::Erste_Zeile(text, "IBQuery_UnbebautesBaureifesLand");
    const data::Field *bereinigt = l ? l->findField(QStringLiteral("KAUFPREIS_BEREINIGT")) : nullptr;
    const data::Field *flaeche = v ? v->findField(QStringLiteral("GR_GESAMTFLAECHE")) : nullptr;
    const bool zeigen =
        bereinigt && !bereinigt->isNull() && !(flaeche && !flaeche->isNull() && flaeche->asFloat() == 0);
    // the right edges of the eleven columns in twips (landscape A4)
    QString s = Tabellenzeile_Beginn({1000, 2700, 4600, 5900, 6700, 7400, 8600, 9600, 10500, 12300, 14500},
                                     QStringLiteral("\\f1\\fs16"));
    s += Z::Registrierung(text);
    s += Z::Adresse(text, dokumentvariante == 1);
    s += Z::Flurstuecke(text, dokumentvariante);
    s += Z::Preis(text, stand, true, zeigen);
    s += Z::Flaeche(text, stand);
    s += Z::Erschliessungsbeitrag(text);
    s += Z::Mass_Baul_Nutzung(text, bez);
    s += Z::Lage_Relativ(text);
    s += Z::Himmelsrichtung(text);
    s += Z::Bodenrichtwert(text, bez);
    s += Z::Besonderheiten(text, stand, false);
    // each row closes what it opens, so that the table stays well formed
    return s + QStringLiteral("} \\widctlpar\\intbl {\\f1\\fs16 \\row }\\pard\\plain ");
}

QString Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                          const QString &dialogpfad)
{
    using namespace kpl;
    QStringList &liste = t.Fueller.Listen[Vorlagenfueller::B];
    liste.clear();
    if (!einzeldokumente && !q.Kriterium)
        return QString();

    Tauschliste paare;
    int nummer = 0;
    for (const auto &k : kKriterienUBBL) {
        const QString platzhalter = QStringLiteral("@SK%1@").arg(++nummer, 2, 10, QLatin1Char('0'));
        QString wert;
        if (!einzeldokumente && *k.Feld) {
            wert = Ersetze_Backslash(q.Kriterium(QString::fromLatin1(k.Feld)));
            if (!wert.isEmpty())
                wert += QString::fromUtf8(k.Einheit);
        }
        paare << TauschObjekt::Text(platzhalter, wert);
    }
    const QString operatoren = q.Logische_Operatoren ? q.Logische_Operatoren() : QString();
    paare << TauschObjekt::RTF(QStringLiteral("@SELEKTIONSKRITERIEN@"),
                               einzeldokumente ? (q.Selektionskriterien ? q.Selektionskriterien() : QString())
                                                     + QStringLiteral("\\par \\par ") + operatoren
                                               : operatoren);

    Kaufpreisauskunft_Zellen::Stand stand;
    stand.Liste_B = &liste;
    QString tabellenzeilen;
    TDM_Text &text = *q.Text;
    const bool fertig = Gewaehlte_Treffer(
        t, *q.Treffer, text, q.Fortschritt,
        [&](int, int) {
            tabellenzeilen += Zeile_UBBL(text, stand, t.Dokumentvariante, q.Bez);
            ++stand.Zeilen;
        },
        1);
    if (!fertig || tabellenzeilen.isEmpty())
        return QString();

    const double n = stand.Zeilen;
    const QString schnitt_kp =
        QStringLiteral("\\qc ") + Kaufpreistexte::Ganzzahltext(static_cast<double>(Runden(0, stand.Summe_Preis / n)))
        + QStringLiteral(" \\u8364?\\line ")
        + Kaufpreistexte::Zahltext(static_cast<double>(Runden(2, stand.Summe_Bereinigt_QM / n)), 2)
        + QStringLiteral(" \\u8364?/m\\u178?");
    const QString schnitt_fl = QStringLiteral("\\qc ")
                               + Kaufpreistexte::Ganzzahltext(static_cast<double>(Runden(0, stand.Summe_Flaeche / n)))
                               + QStringLiteral(" m\\u178?");
    paare << TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), tabellenzeilen)
          << TauschObjekt::Text(QStringLiteral("@SEL_ANZAHL@"), QString::number(stand.Zeilen))
          << TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_KP@"), schnitt_kp)
          << TauschObjekt::RTF(QStringLiteral("@SEL_SCHNITT_FL@"), schnitt_fl)
          << TauschObjekt::RTF(QStringLiteral("@B_LFDNR@"), QString())
          << TauschObjekt::RTF(QStringLiteral("@B_BEZEICHNUNG@"), QString())
          << TauschObjekt::Text(QStringLiteral("@SEL_DATUM@"),
                                QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))
          << TauschObjekt::Text(QStringLiteral("@SEL_NAME@"), t.Bearbeiter_Name)
          << TauschObjekt::Text(QStringLiteral("@SEL_AZ@"), QString());
    paare << t.Standardpaare();

    const QString name = QStringLiteral("KP-Auskunft_UBBL_") + t.Variantentext + QStringLiteral(".rtf");
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {name});
    if (!t.Vorlage_Vorhanden(name))
        return QString();
    t.Zieldatei = einzeldokumente
                      ? t.Pfad_Temp + QStringLiteral("Temp_") + TTexterzeugung::Dateiname_Bereinigen(q.Benutzer)
                            + QStringLiteral("_fr_Sel_") + name
                      : dialogpfad;
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, !einzeldokumente, false);
}

} // namespace qz::documents
