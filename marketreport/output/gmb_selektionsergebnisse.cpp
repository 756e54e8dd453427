#include "marketreport/output/gmb_selektionsergebnisse.h"

#include "core/dialogs.h"
#include "marketreport/entries/profilselektion.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "marketreport/store/tindividualeinstellungen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace qz;

namespace {

// Whether a table holds any value below its heading row.
bool Hat_Daten(const TGMBErgebnisTabelle &T)
{
    for (int z = 2; z <= T.Zeilenanzahl(); ++z)
        for (int s = 2; s <= T.Spaltenanzahl(); ++s)
            if (!T.Element(z, s).Leer())
                return true;
    return false;
}

} // namespace

GMB_Selektionsergebnisse::GMB_Selektionsergebnisse(gmb::Profilselektion &Selektion)
    : m_selektion(Selektion)
{ }

QString GMB_Selektionsergebnisse::Operatoren_Hinweis()
{
    return QStringLiteral("Logische Operatoren: ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\ >), VON BIS "
                          "(Tastatursymbol < : >)");
}

excel::Arbeitsblatt &GMB_Selektionsergebnisse::Neues_Blatt(QString Name)
{
    Name = Name.left(31);
    while (Blattnamen.contains(Name) && !Name.isEmpty())
        Name.chop(1);
    Blattnamen << Name;
    // the workbook starts with one sheet: the first write takes it
    ++Blattzaehler;
    if (Mappe.Anzahl_Blaetter() < Blattzaehler) {
        return Mappe.Blatt_Hinzufuegen(Name);
    }
    Mappe.Umbenennen(1, Name);
    return Mappe.Blatt(1);
}

QVariant GMB_Selektionsergebnisse::Zellwert(const QString &Text, bool Erste_Spalte)
{
    if (Erste_Spalte)
        return Text;
    QString t = Text;
    t.remove(u'.');
    while (t.startsWith(u' '))
        t.remove(0, 1);
    static const QRegularExpression zahl(QStringLiteral("^[+-]?\\d+(,\\d+)?$"));
    if (!zahl.match(t).hasMatch())
        return t;
    if (t.contains(u','))
        return QString(t).replace(u',', u'.').toDouble();
    return t.toLongLong();
}

void GMB_Selektionsergebnisse::Schreibe_Tabellenblatt(const QString &Tabellentext, const QString &Name)
{
    excel::Arbeitsblatt &b = Neues_Blatt(Name);
    QStringList zeilen = Tabellentext.split(u'#');
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (int r = 0; r < zeilen.size(); ++r) {
        QStringList zellen = zeilen[r].split(u';');
        if (!zellen.isEmpty() && zellen.last().isEmpty())
            zellen.removeLast();
        for (int c = 0; c < zellen.size(); ++c)
            b.Setze(r + 1, c + 1, Zellwert(zellen[c], c == 0));
    }
    b.Spalten_Anpassen();
}

void GMB_Selektionsergebnisse::Schreibe_Selektionskriterien(int Profil_ID, const QString &Ueberschrift, bool Detail)
{
    excel::Arbeitsblatt &b = Neues_Blatt((Detail ? QStringLiteral("SK_D_") : QStringLiteral("SK_")) + Ueberschrift);
    const QList<QPair<QString, QString>> k = m_selektion.Kriterien(Profil_ID);
    for (int i = 0; i < k.size(); ++i) {
        b.Setze(i + 1, 1, k[i].first);
        b.Setze(i + 1, 2, k[i].second);
    }
    b.Setze(k.isEmpty() ? 2 : static_cast<int>(k.size()) + 2, 1, Operatoren_Hinweis());
    b.Spalten_Anpassen();
}

void GMB_Selektionsergebnisse::Eintrag_Schreiben(TEintragNodeDataStatistik &E)
{
    const QString kopf = E.Get_Text_Individuell();
    auto tabelle = [&](const QString &praefix, TGMBErgebnisTabelle *t) {
        if (t && Hat_Daten(*t))
            Schreibe_Tabellenblatt(t->Tabellentext(), praefix + kopf);
    };
    auto kriterien = [&] {
        if (!E.ID_Suchprofil_Ist_Null())
            Schreibe_Selektionskriterien(E.Get_ID_Suchprofil(), kopf, false);
        if (E.Get_Typ() > 1 && !E.ID_Suchprofil_Detail_Ist_Null())
            Schreibe_Selektionskriterien(E.Get_ID_Suchprofil_Detail(), kopf, true);
    };
    switch (E.Get_Typ()) {
    case 1: {
        auto &e = static_cast<TEintragNodeDataTyp1 &>(E);
        tabelle(QStringLiteral("1_"), e.Hat_Tabelle_Anzahl() ? &e.Tabelle_Anzahl() : nullptr);
        tabelle(QStringLiteral("2_"), e.Hat_Tabelle_Flaeche() ? &e.Tabelle_Flaeche() : nullptr);
        tabelle(QStringLiteral("3_"), e.Hat_Tabelle_Wert() ? &e.Tabelle_Wert() : nullptr);
        kriterien();
        break;
    }
    case 2: {
        auto &e = static_cast<TEintragNodeDataTyp2 &>(E);
        tabelle(QStringLiteral("1_"), e.Hat_Tabelle() ? &e.Tabelle() : nullptr);
        kriterien();
        break;
    }
    case 3: {
        auto &e = static_cast<TEintragNodeDataTyp3 &>(E);
        tabelle(QStringLiteral("1_"), e.Tabelle_Vorhanden() ? &e.Get_Tabelle() : nullptr);
        kriterien();
        break;
    }
    case 4: {
        auto &e = static_cast<TEintragNodeDataTyp4 &>(E);
        const int u = e.Untertyp_Ist_Null() ? 0 : e.Get_Untertyp();
        auto nr = [&](int n) {
            if (e.Tabelle_Vorhanden(n) && !e.Tabellentitel[static_cast<size_t>(n - 1)].isEmpty())
                tabelle(QStringLiteral("%1_").arg(n), &e.Get_Tabelle(n));
        };
        if ((u >= 1 && u <= 6) || u == 10 || u == 11) {
            for (int n = 1; n <= 6; ++n)
                if (n < 3 || n > 5 || (e.Einstellungen && e.Einstellungen->Gruppen(e.Ist_WTE()).Gesetzt(n)))
                    nr(n);
            kriterien();
        } else {
            for (int n = 1; n <= 3; ++n)
                nr(n);
            kriterien();
            nr(4);
        }
        break;
    }
    default: break;
    }
}

void GMB_Selektionsergebnisse::Ausgeben(TInhaltsverzeichnis &Gliederung, const std::function<bool()> &Schritt)
{
    bool weiter = true;
    std::function<void(const std::vector<std::unique_ptr<TInhaltsverzeichnis::Knoten>> &)> ebene =
        [&](const std::vector<std::unique_ptr<TInhaltsverzeichnis::Knoten>> &l) {
            for (const auto &k : l) {
                if (!weiter || !k->Haken)
                    continue;
                if (auto *e = dynamic_cast<TEintragNodeDataStatistik *>(k->Eintrag.get())) {
                    e->Set_Jahr(Gliederung.Get_Jahr());
                    e->Set_Anzahl(Gliederung.Get_Anzahl());
                    e->Berechnen(false);
                    Eintrag_Schreiben(*e);
                    e->Tabellen_Freigeben();
                }
                if (Schritt && !Schritt())
                    weiter = false;
                ebene(k->Kinder);
            }
        };
    ebene(Gliederung.Wurzeln());
}

bool GMB_Selektionsergebnisse::Speichern(const QString &Datei)
{
    if (QFileInfo::exists(Datei)) {
        if (MessageDlg(QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben werden?").arg(Datei),
                       MessageType::Information, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return false;
        if (!QFile::remove(Datei))
            return false;
    }
    Mappe.Speichern_Unter(Datei);
    return true;
}
