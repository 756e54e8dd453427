/*
 * Edits the staff list as a grid with one column for the abbreviation and one for the name, next
 * to a text that explains the keys. The rows travel as two parallel string lists: Beim_Zeigen
 * fills the grid from the standard settings and Speichern rebuilds both lists from the grid. Laden
 * only passes the settings to the hint text, and Aktiviert moves the focus to the grid. Without
 * standard settings, Beim_Zeigen and Speichern change nothing.
 */
#include "shell/settings/ui/ts_mitarbeiter.h"

#include "core/tstandardeinstellungen.h"
#include "shell/settings/ui/ts_unterzeichnergrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString hinweis()
{
    return QStringLiteral("Mit den folgen Tasten können Sie die Mitarbeiterliste\n"
                          "bearbeiten:\n"
                          "\n"
                          "<Cursor links> bzw.\n"
                          "<Cursor rechts>         =  Wenn Inhalt markiert, Liste in \n"
                          "                                      den Bearbeitenmodus schalten\n"
                          "\n"
                          "<Enter>                     =  Ein Eingabefeld vorwärts\n"
                          "\n"
                          "<Schift> + <Enter>    =  Ein Eingabefeld zurück\n"
                          "\n"
                          "<Alt> + <Bild unten>  =  Aktuelle Zeile nach unten verschieben\n"
                          "\n"
                          "<Alt> + <Bild oben>   =  Aktuelle Zeile nach oben verschieben\n"
                          "\n"
                          "<Strg> + <Entf>         =  Inhalt der aktuellen Zeile löschen\n"
                          "\n"
                          "<Strg> + <Einf>         =  An der aktuellen Position eine leere\n"
                          "                                     Zeile einfügen");
}

} // namespace

TS_Mitarbeiter::TS_Mitarbeiter(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Mitarbeiter"), QStringLiteral("&Mitarbeiter"), 801180, parent)
{
    auto *layout = new QHBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral(" Mitarbeiterliste "), this);
    auto *gruppeLayout = new QVBoxLayout(gruppe);
    StringGrid_Mitarbeiter =
        new TS_UnterzeichnerGrid({QStringLiteral(" Kürzel"), QStringLiteral(" Name")}, {110, 247}, gruppe);
    StringGrid_Mitarbeiter->setObjectName(QStringLiteral("StringGrid_Mitarbeiter"));
    StringGrid_Mitarbeiter->Leere_Zeilen(TS_UnterzeichnerGrid::kLeereZeilen);
    // Both column widths plus 24 spare pixels, 381 in all; the widths repeat those given to the
    // grid above and must change with them.
    StringGrid_Mitarbeiter->setMinimumWidth(110 + 247 + 24);
    gruppeLayout->addWidget(StringGrid_Mitarbeiter);
    layout->addWidget(gruppe);

    Label_Hinweis = new TS_Hinweistext(hinweis(), this);
    Label_Hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    layout->addWidget(Label_Hinweis, 0, Qt::AlignTop);
    layout->addStretch(1);
}

void TS_Mitarbeiter::Beim_Zeigen()
{
    const TStandardeinstellungen *s = Kontext.Standard;
    if (!s)
        return;
    // Blank rows are offered only when both lists are empty. A list saved with nothing but empty
    // strings still has entries, so it goes to Setze_Zeilen and keeps its number of rows.
    if (s->Mitarbeiter_Kuerzel.isEmpty() && s->Mitarbeiter_Namen.isEmpty())
        StringGrid_Mitarbeiter->Leere_Zeilen(TS_UnterzeichnerGrid::kLeereZeilen);
    else
        StringGrid_Mitarbeiter->Setze_Zeilen(s->Mitarbeiter_Kuerzel, s->Mitarbeiter_Namen);
}

void TS_Mitarbeiter::Laden()
{
    Label_Hinweis->Einfaerben(Kontext.Standard);
}

void TS_Mitarbeiter::Speichern()
{
    TStandardeinstellungen *s = Kontext.Standard;
    if (!s)
        return;
    QStringList kuerzel;
    QStringList namen;
    // Each row adds one string to both lists, so the same index in both means the same person.
    // Three rows with a blank one in the middle give two lists of three entries, each with an
    // empty string at index 1.
    for (int z = 0; z < StringGrid_Mitarbeiter->rowCount(); ++z) {
        kuerzel << StringGrid_Mitarbeiter->Zelle(z, 0);
        namen << StringGrid_Mitarbeiter->Zelle(z, 1);
    }
    s->Mitarbeiter_Kuerzel = kuerzel;
    s->Mitarbeiter_Namen = namen;
}

void TS_Mitarbeiter::Aktiviert()
{
    StringGrid_Mitarbeiter->Anfang_Fokussieren();
}

TEinstellungsseite *Erzeuge_TS_Mitarbeiter(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Mitarbeiter(k, parent);
}
