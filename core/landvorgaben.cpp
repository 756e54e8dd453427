/*
 * Builds the default values of a new land row from two fixed tables and the settings stored in
 * DEFAULTVALUES. Lies_Gespeicherte reads the settings into a map from upper-case field name to
 * text; Neue_Zeile then goes through the fixed tables and takes the stored text where a setting
 * has one, else its fallback. The map is passed in by the caller, so one reading can serve many
 * rows.
 */
#include "core/landvorgaben.h"

#include "core/tdm_defaultvalues.h"
#include "platform/firebird/statement.h"

#include <functional>
#include <iterator>
#include <vector>

namespace qz::landvorgaben {

namespace {

// The number is the fallback of Code and Flag entries; Neue_Zeile does not use it for the other
// kinds. For the pairs the name is only a stem: "BW_ANP_GRZ" stands for BW_ANP_GRZ_QUELLE and
// BW_ANP_GRZ_GRUPPE. Names must be upper case to match the keys of the stored settings.
const Vorgabe kVorgaben[] = {
    {Art::Code, "BW_ANP_FLAECHE_ART2", 6},
    {Art::Code, "BW_ANP_FLAECHE_ART", 1},
    {Art::Code, "BW_ANP_GRZ_ART2", 3},
    {Art::Code, "BW_ANP_GFZ_ART2", 1},
    {Art::Code, "BW_ANP_ZEIT_ART2", 8},
    {Art::Paar, "BW_ANP_FLAECHE", 0},
    {Art::Paar, "BW_ANP_GRZ", 0},
    {Art::Paar, "BW_ANP_GFZ", 0},
    {Art::Paar, "BW_ANP_ZEIT", 0},
    {Art::Paar, "BW_ANP_BAUWEISE", 0},
    {Art::Paar, "BW_ANP_BAULNUTZ", 0},
    {Art::Flag, "BW_ANPASSUNG_FLAG", 1},
    {Art::Flag, "BW_ANP_ZEIT_FLAG", 1},
    {Art::Flag, "BW_ANP_LAGE_FLAG", 1},
    {Art::Flag, "BW_ANP_GFZ_FLAG", 1},
    {Art::Flag, "BW_ANP_GRZ_FLAG", 1},
    {Art::Flag, "BW_ANP_FLAECHE_FLAG", 1},
    {Art::Flag, "BW_ANP_BAULNUTZ_FLAG", 1},
    {Art::Flag, "BW_ANP_BAUWEISE_FLAG", 1},
    {Art::Flag, "BW_ANP_GRDSTFORM_FLAG", 1},
    {Art::Code, "BP_ANP_FLAECHE_ART2", 6},
    {Art::Code, "BP_ANP_FLAECHE_ART", 1},
    {Art::Code, "BP_ANP_GRZ_ART2", 3},
    {Art::Code, "BP_ANP_GFZ_ART2", 1},
    {Art::PaarEinzeln, "BP_ANP_FLAECHE", 0},
    {Art::Paar, "BP_ANP_GRZ", 0},
    {Art::Paar, "BP_ANP_GFZ", 0},
    {Art::Paar, "BP_ANP_BAUWEISE", 0},
    {Art::Paar, "BP_ANP_BAULNUTZ", 0},
    {Art::Bodenpreis, "BODENPREISAENDERUNG_FLAG", 0},
    {Art::Flag, "BP_ANPASSUNG_FLAG", 1},
    {Art::Flag, "BP_ANP_LAGE_FLAG", 1},
    {Art::Flag, "BP_ANP_GFZ_FLAG", 1},
    {Art::Flag, "BP_ANP_GRZ_FLAG", 1},
    {Art::Flag, "BP_ANP_FLAECHE_FLAG", 1},
    {Art::Flag, "BP_ANP_BAULNUTZ_FLAG", 1},
    {Art::Flag, "BP_ANP_BAUWEISE_FLAG", 1},
    {Art::Flag, "BP_ANP_GRDSTFORM_FLAG", 1},
};

// These values apply whatever DEFAULTVALUES holds for the columns.
const Konstante kKonstanten[] = {
    {"BRW_NICHTENTHBEITR_FLAG", 1},
    {"ENTWICKLUNGSSTUFE_AUTOM", 1},
    {"PLRECHT_SICHERUNG_FLAG", 0},
    {"PLRECHT_VERBINDL_FLAG", 0},
    {"PLRECHT_BODENORD_FLAG", 0},
    {"PLRECHT_VERBINDL_FNP", 0},
    {"BES_FL_LF_WEGEN_FLAG", 0},
    {"NUTZUNG_A", 0},
    {"NUTZUNG_B", 0},
    {"BRW_ENTWICKLUNGSSTUFE", 0},
    {"BR_ENTWICKLUNGSSTUFE", 0},
    {"BRW_ART", 0},
    {"BR_ART", 0},
    {"BRW_BASITUATION", 0},
    {"BR_BASITUATION", 0},
};

} // namespace

std::span<const Vorgabe> Vorgaben()
{
    return kVorgaben;
}

std::span<const Konstante> Konstanten()
{
    return kKonstanten;
}

namespace {

// The name of a setting's column with the suffix; those of the settings
// above made once (the defaults of a land row ask for them at every
// opening).
template <const char *Endung>
QString Spalte_Mit(const Vorgabe &v)
{
    // Each suffix has its own list, in the order of kVorgaben, so that an entry's index there also
    // finds its name.
    static const std::vector<QString> namen = [] {
        std::vector<QString> n;
        for (const Vorgabe &k : kVorgaben)
            n.push_back(QString::fromLatin1(k.spalte) + QLatin1String(Endung));
        return n;
    }();
    // std::less orders pointers to unrelated objects too, which a plain < does not guarantee. An
    // entry of kVorgaben itself takes the ready name at its index; a copy lies outside the array
    // and has its name made anew.
    const std::less<const Vorgabe *> vor;
    if (!vor(&v, std::begin(kVorgaben)) && vor(&v, std::end(kVorgaben)))
        return namen[static_cast<size_t>(&v - std::begin(kVorgaben))];
    return QString::fromLatin1(v.spalte) + QLatin1String(Endung);
}

// Named arrays because a string literal cannot be a template argument.
constexpr char kQuelle[] = "_QUELLE";
constexpr char kGruppe[] = "_GRUPPE";

} // namespace

QString Quelle(const Vorgabe &v)
{
    return Spalte_Mit<kQuelle>(v);
}

QString Gruppe(const Vorgabe &v)
{
    return Spalte_Mit<kGruppe>(v);
}

QString Abfrage()
{
    return QStringLiteral("SELECT FELD, WERT FROM DEFAULTVALUES WHERE UPPER(TABELLE)=:TABELLE ORDER BY ID");
}

QHash<QString, QString> Lies_Gespeicherte(fb::Statement &s)
{
    // A statement that already has its text keeps it; that text needs the parameter TABELLE and
    // must give field and value as its first two columns.
    if (s.sql().isEmpty())
        s.setSql(Abfrage());
    s.param(QStringLiteral("TABELLE")).setValue(kTabelle);
    QHash<QString, QString> werte;
    for (s.execute(); !s.eof(); s.next()) {
        const QString feld = s.asString(0).toUpper();
        // The first row of a field wins. With the text from Abfrage that is the lowest ID: "6"
        // under ID 3 stays, "2" under ID 9 is passed over.
        if (!werte.contains(feld))
            werte.insert(feld, s.asString(1));
    }
    s.close();
    return werte;
}

int Code(const QHash<QString, QString> &Gespeichert, const Vorgabe &v)
{
    const auto it = Gespeichert.constFind(QString::fromLatin1(v.spalte));
    if (it == Gespeichert.cend())
        return quint8(v.rueckfall);
    bool ok = false;
    const int zahl = it->trimmed().toInt(&ok);
    // Only the low byte counts: "300" gives 44 and "-1" gives 255. Text that is no whole number,
    // the empty one included, gives the fallback.
    return ok ? int(quint8(zahl & 0xff)) : int(quint8(v.rueckfall));
}

int Flag(const QHash<QString, QString> &Gespeichert, const Vorgabe &v)
{
    // The fallback is turned into text first, so that it and a stored value go through the same
    // conversion.
    const QString text =
        Gespeichert.value(QString::fromLatin1(v.spalte), TDM_DefaultValues::Text_Boolean(v.rueckfall != 0));
    return TDM_DefaultValues::Als_Boolean(text) ? 1 : 0;
}

QVariantMap Neue_Zeile(const QHash<QString, QString> &Gespeichert)
{
    QVariantMap zeile;
    // Inserted first, so a column also named in kVorgaben would end up with the value from there.
    for (const Konstante &k : kKonstanten)
        zeile.insert(QString::fromLatin1(k.spalte), k.wert);
    for (const Vorgabe &v : kVorgaben) {
        switch (v.art) {
        case Art::Code: zeile.insert(QString::fromLatin1(v.spalte), Code(Gespeichert, v)); break;
        case Art::Flag: zeile.insert(QString::fromLatin1(v.spalte), Flag(Gespeichert, v)); break;
        // Stays 0 even if a setting is stored for it.
        case Art::Bodenpreis: zeile.insert(QString::fromLatin1(v.spalte), 0); break;
        case Art::Paar:
        case Art::PaarEinzeln:
            // Without a stored setting both columns still enter the row, as empty texts.
            zeile.insert(Quelle(v), Gespeichert.value(Quelle(v)));
            zeile.insert(Gruppe(v), Gespeichert.value(Gruppe(v)));
            break;
        }
    }
    // This one is not part of kKonstanten, so going through Konstanten() alone would miss it.
    zeile.insert(QString::fromLatin1(kZuschlaegeFlag.spalte), kZuschlaegeFlag.wert);
    return zeile;
}

} // namespace qz::landvorgaben
