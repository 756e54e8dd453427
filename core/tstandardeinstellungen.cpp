#include "core/tstandardeinstellungen.h"

#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/utils_einstellungen.h"

namespace {

const QString kSchluessel = QStringLiteral("Software\\QZSoftware\\Standardeinstellungen");
const QString kStandardFont = QStringLiteral("MS Sans Serif");

QString unter(const QString &section)
{
    return section.isEmpty() ? kSchluessel : kSchluessel + QLatin1Char('\\') + section;
}

// Reading and writing below the key, with the conventions of the module
// settings: a missing value or a number that is not a whole number reads
// as the default.
class Zugriff
{
public:
    explicit Zugriff(qz::RegistryRoot root)
        : m_reg(root)
    { }

    QString text(const QString &section, const QString &name, const QString &vorgabe) const
    {
        return m_reg.readString(unter(section), name, vorgabe);
    }
    int zahl(const QString &section, const QString &name, int vorgabe) const
    {
        const QString t = m_reg.readString(unter(section), name);
        if (t.isEmpty())
            return vorgabe;
        try {
            return qz::StrToInt(t);
        } catch (const qz::EConvertError &) {
            return vorgabe;
        }
    }
    bool schalter(const QString &section, const QString &name, bool vorgabe) const
    {
        return zahl(section, name, vorgabe ? 1 : 0) != 0;
    }

    void text(const QString &section, const QString &name, const QString &wert)
    {
        m_reg.writeString(unter(section), name, wert);
    }
    void zahl(const QString &section, const QString &name, int wert) { m_reg.writeInteger(unter(section), name, wert); }
    void schalter(const QString &section, const QString &name, bool wert)
    {
        m_reg.writeBool(unter(section), name, wert);
    }
    void loesche(const QString &section) { m_reg.deleteKey(unter(section)); }

private:
    qz::Registry m_reg;
};

QString normalisiert(const QString &pfad)
{
    return pfad.isEmpty() ? pfad : Langer_Pfadname(pfad);
}

QString zeilenName(int i)
{
    return QStringLiteral("Zeile ") + QString::number(i);
}

QString nummer(int i)
{
    return Fuelle_Links_Auf(QString::number(i), 3, QLatin1Char('0'));
}

struct Farbe {
    qint32 qz::TableColours::*feld;
    const char *name;
};

// Their defaults are those of qz::TableColours.
const Farbe kTabellenfarben[] = {
    {&qz::TableColours::VG_Tabelle_Titelzeile, "VG_Tabelle_Titelzeile"},
    {&qz::TableColours::HG_Tabelle_Titelzeile, "HG_Tabelle_Titelzeile"},
    {&qz::TableColours::VG_Tabelle_Spaltenbeschriftung1, "VG_Tabelle_Spaltenbeschriftung1"},
    {&qz::TableColours::HG_Tabelle_Spaltenbeschriftung1, "HG_Tabelle_Spaltenbeschriftung1"},
    {&qz::TableColours::VG_Tabelle_Spaltenbeschriftung2, "VG_Tabelle_Spaltenbeschriftung2"},
    {&qz::TableColours::HG_Tabelle_Spaltenbeschriftung2, "HG_Tabelle_Spaltenbeschriftung2"},
    {&qz::TableColours::VG_Tabelle_Zeilenbeschriftung, "VG_Tabelle_Zeilenbeschriftung"},
    {&qz::TableColours::HG_Tabelle_Zeilenbeschriftung, "HG_Tabelle_Zeilenbeschriftung"},
    {&qz::TableColours::VG_Tabelle_Aktuelle_Zelle, "VG_Tabelle_Aktuelle_Zelle"},
    {&qz::TableColours::HG_Tabelle_Aktuelle_Zelle, "HG_Tabelle_Aktuelle_Zelle"},
    {&qz::TableColours::VG_Tabelle_Gerade_Zeilen, "VG_Tabelle_Gerade_Zeilen"},
    {&qz::TableColours::HG_Tabelle_Gerade_Zeilen, "HG_Tabelle_Gerade_Zeilen"},
    {&qz::TableColours::VG_Tabelle_Ungerade_Zeilen, "VG_Tabelle_Ungerade_Zeilen"},
    {&qz::TableColours::HG_Tabelle_Ungerade_Zeilen, "HG_Tabelle_Ungerade_Zeilen"},
    {&qz::TableColours::HG_Tabelle_Hintergrund, "HG_Tabelle_Hintergrund"},
};

struct Text {
    const char *name;
    QString qz::LetterheadAddress::*anschrift;
    QString qz::BankAccounts::*bank;
};

const Text kAnschrift[] = {
    {"Strasse", &qz::LetterheadAddress::Strasse, nullptr},
    {"Wohnort", &qz::LetterheadAddress::Wohnort, nullptr},
    {"Bez_Telefon", &qz::LetterheadAddress::Bez_Telefon, nullptr},
    {"Telefon", &qz::LetterheadAddress::Telefon, nullptr},
    {"Bez_Telefax", &qz::LetterheadAddress::Bez_Telefax, nullptr},
    {"Telefax", &qz::LetterheadAddress::Telefax, nullptr},
    {"Bez_eMail", &qz::LetterheadAddress::Bez_eMail, nullptr},
    {"eMail", &qz::LetterheadAddress::eMail, nullptr},
    {"Bez_Internet", &qz::LetterheadAddress::Bez_Internet, nullptr},
    {"Internet", &qz::LetterheadAddress::Internet, nullptr},
};

const Text kBanken[] = {
    {"Name_Bank_1", nullptr, &qz::BankAccounts::Name_Bank_1},
    {"Bez_KtoNr_Bank_1", nullptr, &qz::BankAccounts::Bez_KtoNr_Bank_1},
    {"KtoNr_Bank_1", nullptr, &qz::BankAccounts::KtoNr_Bank_1},
    {"Bez_BLZ_Bank_1", nullptr, &qz::BankAccounts::Bez_BLZ_Bank_1},
    {"BLZ_Bank_1", nullptr, &qz::BankAccounts::BLZ_Bank_1},
    {"Name_Bank_2", nullptr, &qz::BankAccounts::Name_Bank_2},
    {"Bez_KtoNr_Bank_2", nullptr, &qz::BankAccounts::Bez_KtoNr_Bank_2},
    {"KtoNr_Bank_2", nullptr, &qz::BankAccounts::KtoNr_Bank_2},
    {"Bez_BLZ_Bank_2", nullptr, &qz::BankAccounts::Bez_BLZ_Bank_2},
    {"BLZ_Bank_2", nullptr, &qz::BankAccounts::BLZ_Bank_2},
};

const QString kJaNein = QStringLiteral("Ja/Nein");
const QString kAnsicht = QStringLiteral("Ansicht");
const QString kAnschriftSektion = QStringLiteral("Briefkopf\\Anschrift");
const QString kBankSektion = QStringLiteral("Briefkopf\\Bankverbindungen");
const QString kTitelSektion = QStringLiteral("Briefkopf\\Titel_Sachverstaendiger");
const QString kGaaSektion = QStringLiteral("Briefkopf\\Name_GAA");
const QString kVerwendenSektion = QStringLiteral("Briefkopf\\Briefkopf_verwenden");
const QString kKuvertSektion = QStringLiteral("Briefkopf\\Absender_Kuvertfenster");
const QString kMitarbeiter = QStringLiteral("Mitarbeiterliste");

} // namespace

TStandardeinstellungen::TStandardeinstellungen()
{
    RootKey = qz::RegistryRoot::LocalMachine;
    Lese_Registry();
}

void TStandardeinstellungen::SetRootKey(qz::RegistryRoot root)
{
    RootKey = root;
    Lese_Registry();
}

void TStandardeinstellungen::Lese_Registry()
{
    Vorgabe_HG_Editfarbe = qz::kClYellow;
    Vorgabe_HG_Mussfarbe = qz::kClAqua;
    Vorgabe_HG_Ergebnisfarbe = qz::kClSilver;
    Vorgabe_HG_Hinweisfarbe = qz::kClYellow;

    const Zugriff r(RootKey);
    Winword_Pfad = normalisiert(r.text(QStringLiteral("Winword"), QStringLiteral("Pfad"), QString()));
    Winword_Version = r.text(QStringLiteral("Winword"), QStringLiteral("Version"), QString());
    InternetExplorer_Pfad = normalisiert(r.text(QStringLiteral("InternetExplorer"), QStringLiteral("Pfad"), QString()));
    InternetExplorer_Version = r.text(QStringLiteral("InternetExplorer"), QStringLiteral("Version"), QString());
    Datumsformat = r.text(QStringLiteral("Datumsformat"), QString(), QStringLiteral("dd.mm.yyyy"));

    Edit_Font = r.text(kAnsicht, QStringLiteral("Edit_Font"), kStandardFont);
    VG_Editfarbe = r.zahl(kAnsicht, QStringLiteral("VG_Editfarbe"), qz::kClWindowText);
    HG_Editfarbe = r.zahl(kAnsicht, QStringLiteral("HG_Editfarbe"), Vorgabe_HG_Editfarbe);
    VG_Mussfarbe = r.zahl(kAnsicht, QStringLiteral("VG_Mussfarbe"), qz::kClWindowText);
    HG_Mussfarbe = r.zahl(kAnsicht, QStringLiteral("HG_Mussfarbe"), Vorgabe_HG_Mussfarbe);
    Ergebnis_Font = r.text(kAnsicht, QStringLiteral("Ergebnis_Font"), kStandardFont);
    VG_Ergebnisfarbe = r.zahl(kAnsicht, QStringLiteral("VG_Ergebnisfarbe"), qz::kClWindowText);
    HG_Ergebnisfarbe = r.zahl(kAnsicht, QStringLiteral("HG_Ergebnisfarbe"), Vorgabe_HG_Ergebnisfarbe);
    Hinweis_Font = kStandardFont;
    VG_Hinweisfarbe = r.zahl(kAnsicht, QStringLiteral("VG_Hinweisfarbe"), qz::kClBlack);
    HG_Hinweisfarbe = r.zahl(kAnsicht, QStringLiteral("HG_Hinweisfarbe"), Vorgabe_HG_Hinweisfarbe);
    ShowHintComboEdit = r.schalter(kAnsicht, QStringLiteral("ShowHintComboEdit"), false);
    const qz::TableColours tabellenVorgabe;
    for (const Farbe &f : kTabellenfarben)
        Tabellenfarben.*f.feld = r.zahl(kAnsicht, QString::fromUtf8(f.name), tabellenVorgabe.*f.feld);

    Name_Sachverstaendiger =
        r.text(QStringLiteral("Briefkopf\\Name_Sachverstaendiger"), QStringLiteral("Text"), QString());
    for (int i = 0; i < 10; ++i)
        Titel_Sachverstaendiger[i] = r.text(kTitelSektion, zeilenName(i), QString()).left(kMaxZeilenlaenge);
    for (int i = 0; i < 10; ++i)
        Name_GAA[i] = r.text(kGaaSektion, zeilenName(i), QString()).left(kMaxZeilenlaenge);
    Name_GAA_Position = r.zahl(kGaaSektion, QStringLiteral("Position"), 2);

    const qz::LetterheadAddress anschriftVorgabe;
    for (const Text &t : kAnschrift)
        Anschrift.*t.anschrift = r.text(kAnschriftSektion, QString::fromUtf8(t.name), anschriftVorgabe.*t.anschrift);
    Briefkopf_verwenden.Ja = r.schalter(kVerwendenSektion, kJaNein, false);
    Briefkopf_verwenden.Position = r.zahl(kVerwendenSektion, QStringLiteral("Position"), 0);
    Briefkopf_verwenden.Abstand = r.text(kVerwendenSektion, QStringLiteral("Abstand"), QStringLiteral("0,5"));
    Briefkopf_AbsenderKuvertfenster.Ja = r.schalter(kKuvertSektion, kJaNein, false);
    Briefkopf_AbsenderKuvertfenster.Text = r.text(kKuvertSektion, QStringLiteral("Text"), QString());
    const qz::BankAccounts bankVorgabe;
    for (const Text &t : kBanken)
        Bankverbindungen.*t.bank = r.text(kBankSektion, QString::fromUtf8(t.name), bankVorgabe.*t.bank);

    Korvel_Nullen_Auffuellen = r.schalter(QStringLiteral("Korvel"), QStringLiteral("nullen_auffuellen"), false);
    Korvel_Laenge_Nullen = r.zahl(QStringLiteral("Korvel"), QStringLiteral("laenge_nullen"), 4);

    Mitarbeiter_Kuerzel.clear();
    Mitarbeiter_Namen.clear();
    const int anzahl = r.zahl(kMitarbeiter, QStringLiteral("Anzahl"), 0);
    for (int i = 1; i <= anzahl; ++i) {
        const QString eintrag = kMitarbeiter + QStringLiteral("\\Mitarbeiter_") + nummer(i);
        Mitarbeiter_Kuerzel << r.text(eintrag, QStringLiteral("Kürzel"), QString());
        Mitarbeiter_Namen << r.text(eintrag, QStringLiteral("Name"), QString());
    }
}

void TStandardeinstellungen::Schreibe_Registry()
{
    Zugriff w(RootKey);
    w.text(QStringLiteral("Winword"), QStringLiteral("Pfad"), Winword_Pfad);
    w.text(QStringLiteral("Winword"), QStringLiteral("Version"), Winword_Version);
    w.text(QStringLiteral("InternetExplorer"), QStringLiteral("Pfad"), InternetExplorer_Pfad);
    w.text(QStringLiteral("InternetExplorer"), QStringLiteral("Version"), InternetExplorer_Version);
    w.text(QStringLiteral("Datumsformat"), QString(), Datumsformat);

    w.text(kAnsicht, QStringLiteral("Edit_Font"), Edit_Font);
    w.zahl(kAnsicht, QStringLiteral("VG_Editfarbe"), VG_Editfarbe);
    w.zahl(kAnsicht, QStringLiteral("HG_Editfarbe"), HG_Editfarbe);
    w.zahl(kAnsicht, QStringLiteral("VG_Mussfarbe"), VG_Mussfarbe);
    w.zahl(kAnsicht, QStringLiteral("HG_Mussfarbe"), HG_Mussfarbe);
    w.text(kAnsicht, QStringLiteral("Ergebnis_Font"), Ergebnis_Font);
    w.zahl(kAnsicht, QStringLiteral("VG_Ergebnisfarbe"), VG_Ergebnisfarbe);
    w.zahl(kAnsicht, QStringLiteral("HG_Ergebnisfarbe"), HG_Ergebnisfarbe);
    w.zahl(kAnsicht, QStringLiteral("VG_Hinweisfarbe"), VG_Hinweisfarbe);
    w.zahl(kAnsicht, QStringLiteral("HG_Hinweisfarbe"), HG_Hinweisfarbe);
    w.schalter(kAnsicht, QStringLiteral("ShowHintComboEdit"), ShowHintComboEdit);
    for (const Farbe &f : kTabellenfarben)
        w.zahl(kAnsicht, QString::fromUtf8(f.name), Tabellenfarben.*f.feld);

    w.text(QStringLiteral("Briefkopf\\Name_Sachverstaendiger"), QStringLiteral("Text"), Name_Sachverstaendiger);
    for (int i = 0; i < 10; ++i)
        w.text(kTitelSektion, zeilenName(i), Titel_Sachverstaendiger[i].left(kMaxZeilenlaenge));
    for (int i = 0; i < 10; ++i)
        w.text(kGaaSektion, zeilenName(i), Name_GAA[i].left(kMaxZeilenlaenge));
    w.zahl(kGaaSektion, QStringLiteral("Position"), Name_GAA_Position);

    for (const Text &t : kAnschrift)
        w.text(kAnschriftSektion, QString::fromUtf8(t.name), Anschrift.*t.anschrift);
    w.schalter(kVerwendenSektion, kJaNein, Briefkopf_verwenden.Ja);
    w.zahl(kVerwendenSektion, QStringLiteral("Position"), Briefkopf_verwenden.Position);
    w.text(kVerwendenSektion, QStringLiteral("Abstand"), Briefkopf_verwenden.Abstand);
    w.schalter(kKuvertSektion, kJaNein, Briefkopf_AbsenderKuvertfenster.Ja);
    w.text(kKuvertSektion, QStringLiteral("Text"), Briefkopf_AbsenderKuvertfenster.Text);
    for (const Text &t : kBanken)
        w.text(kBankSektion, QString::fromUtf8(t.name), Bankverbindungen.*t.bank);

    w.schalter(QStringLiteral("Korvel"), QStringLiteral("nullen_auffuellen"), Korvel_Nullen_Auffuellen);
    w.zahl(QStringLiteral("Korvel"), QStringLiteral("laenge_nullen"), Korvel_Laenge_Nullen);

    // the staff list anew; empty abbreviations keep their place
    w.loesche(kMitarbeiter);
    for (int i = 0; i < Mitarbeiter_Kuerzel.size(); ++i) {
        const QString eintrag = kMitarbeiter + QStringLiteral("\\Mitarbeiter_") + nummer(i + 1);
        w.text(eintrag, QStringLiteral("Kürzel"), Mitarbeiter_Kuerzel[i]);
        w.text(eintrag, QStringLiteral("Name"), Mitarbeiter_Namen.value(i));
    }
    w.zahl(kMitarbeiter, QStringLiteral("Anzahl"), static_cast<int>(Mitarbeiter_Kuerzel.size()));
}
