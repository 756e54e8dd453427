#include "landvalues/ui/tform_richtwert_einstellungen.h"

#include "core/dialogs.h"
#include "core/einstellungswerte.h"
#include "core/geheimablage.h"
#include "core/lesegrenzen.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "landvalues/richtwertquelle.h"
#include "landvalues/ui/tform_brw_odbc_einstellungen_v.h"
#include "lookup/fremdquellen.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TModulspezifische_Einstellungen *Einstellungen_Modul()
{
    return qz::MainWindowLink::current().Modulspezifische_Einstellungen();
}

// The legends: source column and the attribute it fills.
const char *const kBRW_Legende[][2] = {
    {"f_BRW_NR", "Zone (BRW-Nr)"},
    {"f_STICHTAG", "Stichtag"},
    {"f_WERT", "Wert (€/m²)"},
    {"f_ZUSTAND", "br-Zustand"},
    {"f_ENTWSTUFE", "Entwicklungsstufe"},
    {"f_ART", "Art der (baul.) Nutzg."},
    {"f_ART_ERG", "Ergänzung zur Art der Nutzg."},
    {"f_BAUWEISE", "Bauweise"},
    {"f_VOLLGESCH", "Vollgeschosse (auch römisch)"},
    {"f_MASS1TXT", "Maß der baul. Nutzg."},
    {"f_MASS1FAKT", "Wert des Maßes"},
    {"f_MASS2TXT", "2. Maß der baul. Nutzg."},
    {"f_MASS2FAKT", "Wert des 2. Maßes"},
    {"f_FLAECHE", "Fläche"},
    {"f_TIEFE", "Tiefe"},
    {"f_BREITE", "Breite"},
    {"f_WERTZAHL", "Wertzahl"},
    {"f_SONSTIGE", "Sonstige"},
    {"f_AUFWUCHS", "Aufwuchs"},
    {"f_ERSCHLV", "Erschließungsverhältnisse"},
    {"f_VERFGRUND", "Verfahrensgrund/-zustand"},
    {"f_GEMSCHL", "Gemarkungsschlüssel"},
    {"f_BEITRAEGE", "nicht enthaltene Beiträge"},
    {"f_BA_ZUSTAND", "damit ist br-Zustand"},
    {"f_GK_R", "Rechtswert"},
    {"f_GK_H", "Hochwert"},
    {"f_GUETEKLASSE", "Güteklasse"},
    {"f_HAENGIGKEIT", "Hängigkeit"},
    {"f_LAGEQUALITAET", "Lagequalität"},
    {"f_BPI_GEBIET", "Bodenpreisindex-Gebiet"},
    {"f_GEBIETSGLIEDERUNG", "Gebietsgliederung"},
    {"f_GEMEINDE", "Gemeinde"},
    {"f_ZONENBEZEICHNUNG", "Zonenbezeichnung"},
};

QStringList BRW_Beispiel()
{
    QStringList l = {QStringLiteral("SELECT")};
    for (const char *s :
         {"f_BRW_NR", "f_STICHTAG", "f_WERT", "f_ZUSTAND", "f_ENTWSTUFE", "f_ART", "f_BAUWEISE", "f_VOLLGESCH",
          "f_MASS1TXT", "f_MASS1FAKT", "f_MASS2TXT", "f_MASS2FAKT", "f_FLAECHE", "f_TIEFE", "f_BREITE", "f_WERTZAHL"})
        l << QStringLiteral("  %1 AS %1,").arg(QString::fromLatin1(s));
    l << QStringLiteral("  f_SONSTIGE AS f_SONSTIGE") << QStringLiteral("FROM")
      << QStringLiteral("  [BODENRICHTWERTE$]");
    return l;
}

// The statements of the reference values: the ODBC form (columns of the
// source renamed) or the workbook form (columns named already).
QStringList IRW_Beispiel(bool mappe)
{
    QStringList l = {QStringLiteral("SELECT")};
    if (mappe) {
        for (const char *s : {"f_IRW_NR", "f_STICHTAG", "f_IRW_ART", "f_WERT"})
            l << QStringLiteral("  %1,").arg(QString::fromLatin1(s));
        for (int n = 1; n <= 12; ++n)
            l << QStringLiteral(" f_W%1").arg(n) + (n < 12 ? QStringLiteral(",") : QString());
        l << QStringLiteral("FROM") << QStringLiteral("  [IMMOBILIENRICHTWERTE$]");
        return l;
    }
    l << QStringLiteral("  IRW_Nr AS f_IRW_NR,") << QStringLiteral("  Stichtag AS f_STICHTAG,")
      << QStringLiteral("  IRW_Art AS f_IRW_ART,") << QStringLiteral("  Wert AS f_WERT,");
    for (int n = 1; n <= 12; ++n)
        l << QStringLiteral("  W%1 AS f_W%1").arg(n) + (n < 12 ? QStringLiteral(",") : QString());
    l << QStringLiteral("FROM") << QStringLiteral("  IMMOBILIENRICHTWERTE");
    return l;
}

QStringList IRW_Definitionen(bool mappe)
{
    QStringList l = {QStringLiteral("SELECT")};
    if (mappe) {
        l << QStringLiteral("  f_IRW_ART,") << QStringLiteral("  f_VGL_GROESSE,");
        for (int n = 1; n <= 12; ++n) {
            l << QStringLiteral(" f_M%1,").arg(n) << QStringLiteral(" f_M%1_ART,").arg(n)
              << QStringLiteral(" f_M%1_FORMEL,").arg(n) << QStringLiteral(" f_M%1_GRUPPE,").arg(n)
              << QStringLiteral("  f_M%1_QUELLE").arg(n) + (n < 12 ? QStringLiteral(",") : QString());
        }
        l << QStringLiteral("FROM") << QStringLiteral("  [DEFINITIONEN$]");
        return l;
    }
    l << QStringLiteral("  IRW_Art AS f_IRW_ART,") << QStringLiteral("  VGL_GROESSE AS f_VGL_GROESSE,");
    for (int n = 1; n <= 12; ++n) {
        l << QStringLiteral("  M%1 AS f_M%1,").arg(n) << QStringLiteral("  M%1_Art AS f_M%1_ART,").arg(n)
          << QStringLiteral("  M%1_Formel AS f_M%1_FORMEL,").arg(n)
          << QStringLiteral("  M%1_Gruppe AS f_M%1_GRUPPE,").arg(n)
          << QStringLiteral("  M%1_Quelle AS f_M%1_QUELLE").arg(n) + (n < 12 ? QStringLiteral(",") : QString());
    }
    l << QStringLiteral("FROM") << QStringLiteral("  DEFINITIONEN");
    return l;
}

QString Beispielordner()
{
    QString o = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (o.isEmpty())
        o = QDir::homePath();
    return QDir::toNativeSeparators(o + QLatin1Char('/'));
}

QStringList Nichtleere_Zeilen(const QPlainTextEdit *memo)
{
    QStringList l;
    for (const QString &z : memo->toPlainText().split(QLatin1Char('\n')))
        if (!z.trimmed().isEmpty())
            l << z;
    return l;
}

} // namespace

TForm_Richtwert_Einstellungen::TForm_Richtwert_Einstellungen(Art Was, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_art(Was)
{
    const bool brw = Was == Art::Bodenrichtwerte;
    setObjectName(brw ? QStringLiteral("Form_BRW_ODBC_Einstellungen") : QStringLiteral("Form_IRW_ODBC_Einstellungen"));
    setWindowTitle(brw ? QStringLiteral("Bodenrichtwerte Import Einstellungen")
                       : QStringLiteral("Immobilienrichtwerte Import Einstellungen"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *form = new QFormLayout;
    Edit_ConnectionString = new QLineEdit(flaeche);
    Edit_ConnectionString->setObjectName(QStringLiteral("Edit_ConnectionString"));
    Edit_ConnectionString->setMinimumWidth(480);
    Edit_Benutzer = new QLineEdit(flaeche);
    Edit_Benutzer->setObjectName(QStringLiteral("Edit_Benutzer"));
    Edit_Passwort = new QLineEdit(flaeche);
    Edit_Passwort->setObjectName(QStringLiteral("Edit_Passwort"));
    Edit_Passwort->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("ConnectionString"), Edit_ConnectionString);
    form->addRow(QStringLiteral("Benutzername (@Benutzer@)"), Edit_Benutzer);
    form->addRow(QStringLiteral("Passwort (@Passwort@)"), Edit_Passwort);
    l->addLayout(form);
    l->addWidget(new QLabel(QStringLiteral("@Benutzer@ und @Passwort@ werden im \nConnection String durch die Eingaben "
                                           "ersetzt."),
                            flaeche));
    auto *mitte = new QHBoxLayout;
    auto *sql = new QVBoxLayout;
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("SQL-Anweisung"), flaeche));
    kopf->addStretch(1);
    auto knopf = [&](QBoxLayout *zeile, const QString &text, const char *name) {
        auto *b = new QPushButton(text, flaeche);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        zeile->addWidget(b);
        return b;
    };
    QPushButton *speichern = knopf(kopf, QStringLiteral("Speichern"), "SpeedButton1");
    speichern->setToolTip(QStringLiteral("Speichern"));
    QPushButton *laden = knopf(kopf, QStringLiteral("Laden"), "SpeedButton2");
    laden->setToolTip(QStringLiteral("Laden"));
    sql->addLayout(kopf);
    Memo_SQL = new QPlainTextEdit(flaeche);
    Memo_SQL->setObjectName(QStringLiteral("Memo_SQL"));
    Memo_SQL->setMinimumHeight(240);
    sql->addWidget(Memo_SQL, 1);
    Memo_SQLDef = new QPlainTextEdit(flaeche);
    Memo_SQLDef->setObjectName(QStringLiteral("Memo_SQLDef"));
    Memo_SQLDef->hide();
    mitte->addLayout(sql, 2);
    QStringList legende;
    legende << QStringLiteral("Tarnholt-Quendra erkennt folgende Felder (f_xxx) in der Ergebnismenge und überträgt "
                              "diese in die angegebenen Felder\nentsprechend der unten stehenden Liste.\n");
    if (brw) {
        for (const auto &z : kBRW_Legende)
            legende << QString::fromLatin1(z[0]) + QStringLiteral(" → ") + QString::fromUtf8(z[1]);
    } else {
        legende << QStringLiteral("f_IRW_NR → IRW-Nr") << QStringLiteral("f_STICHTAG → Stichtag")
                << QStringLiteral("f_IRW_ART → Immobilienart") << QStringLiteral("f_WERT → Wert (€/m ²)");
        for (int n = 1; n <= 12; ++n)
            legende << QStringLiteral("f_W%1 → Wert %1").arg(n);
    }
    auto *leg = new QLabel(legende.join(QLatin1Char('\n')), flaeche);
    leg->setObjectName(QStringLiteral("Label_Legende"));
    leg->setWordWrap(true);
    leg->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *legRollen = new QScrollArea(flaeche);
    legRollen->setWidgetResizable(true);
    legRollen->setWidget(leg);
    mitte->addWidget(legRollen, 1);
    l->addLayout(mitte, 1);
    auto *unten = new QHBoxLayout;
    QPushButton *odbc = knopf(unten, QStringLiteral("ODBC Beispiel erstellen"), "Button1");
    QPushButton *oledb = knopf(unten, QStringLiteral("OLE-DB Beispiel erstellen"), "Button2");
    QPushButton *access = nullptr;
    if (!brw) {
        oledb->setToolTip(QStringLiteral("Excel-Arbeitsmappe"));
        access = knopf(unten, QStringLiteral("OLE-DB Beispiel erstellen"), "Button3");
        access->setToolTip(QStringLiteral("Access-Datenbank"));
    }
    unten->addStretch(1);
    QPushButton *testen = knopf(unten, QStringLiteral("Verbindung testen"), "BitBtn1");
    l->addLayout(unten);
    Hauptlayout->insertWidget(0, flaeche, 1);

    connect(speichern, &QPushButton::clicked, this, [this] { Sql_Speichern(Memo_SQL); });
    connect(laden, &QPushButton::clicked, this, [this] { Sql_Laden(Memo_SQL); });
    connect(odbc, &QPushButton::clicked, this, [this] { ODBC_Beispiel(); });
    connect(oledb, &QPushButton::clicked, this, [this, brw] {
        if (!brw) {
            Arbeitsmappe_Beispiel(false);
            return;
        }
        const int v = Version_Waehlen ? Version_Waehlen() : [this] {
            TForm_BRW_ODBC_Einstellungen_V d(this);
            return d.exec() == QDialog::Accepted ? d.Gewaehlt() : 0;
        }();
        if (v > 0)
            Arbeitsmappe_Beispiel(v == 2);
    });
    if (access)
        connect(access, &QPushButton::clicked, this, [this] { Access_Beispiel(); });
    connect(testen, &QPushButton::clicked, this, [this] { Verbindung_Testen(); });
    resize(900, 620);
}

QString TForm_Richtwert_Einstellungen::Passwortname(Art Was, const TModulspezifische_Einstellungen &Einstellungen)
{
    return qz::Geheimablage::Name(
        qz::Einstellungsschluessel(Einstellungen.QZ_ModulRegKey, Was == Art::Bodenrichtwerte
                                                                     ? QStringLiteral("Bodenrichtwerte")
                                                                     : QStringLiteral("Immobilienrichtwerte")),
        QStringLiteral("Passwort"));
}

QString TForm_Richtwert_Einstellungen::Verbindung(Art Was, const TModulspezifische_Einstellungen &Einstellungen)
{
    const bool brw = Was == Art::Bodenrichtwerte;
    return qz::richtwert::Verbindungstext(brw ? Einstellungen.BRW_ConnectionString : Einstellungen.IRW_ConnectionString,
                                          brw ? Einstellungen.BRW_Benutzer : Einstellungen.IRW_Benutzer,
                                          qz::Geheimablage::Lesen(Passwortname(Was, Einstellungen)));
}

QString TForm_Richtwert_Einstellungen::Anweisung(Art Was, const TModulspezifische_Einstellungen &Einstellungen)
{
    return (Was == Art::Bodenrichtwerte ? Einstellungen.BRW_SQL : Einstellungen.IRW_SQL).join(QLatin1Char('\n'));
}

void TForm_Richtwert_Einstellungen::FormShow()
{
    TForm_StdDlg::FormShow();
    TModulspezifische_Einstellungen *m = Einstellungen_Modul();
    if (!m)
        return;
    const bool brw = m_art == Art::Bodenrichtwerte;
    Edit_ConnectionString->setText(brw ? m->BRW_ConnectionString : m->IRW_ConnectionString);
    Edit_Benutzer->setText(brw ? m->BRW_Benutzer : m->IRW_Benutzer);
    Edit_Passwort->setText(qz::Geheimablage::Lesen(Passwortname(m_art, *m)));
    Memo_SQL->setPlainText((brw ? m->BRW_SQL : m->IRW_SQL).join(QLatin1Char('\n')));
    if (!brw)
        Memo_SQLDef->setPlainText(m->IRW_SQLDef.join(QLatin1Char('\n')));
}

void TForm_Richtwert_Einstellungen::ODBC_Beispiel()
{
    const bool brw = m_art == Art::Bodenrichtwerte;
    Edit_ConnectionString->setText(brw ? QStringLiteral("DSN=QZ_QUENDRA_BRW;Password=@Passwort@;User ID=@Benutzer@")
                                       : QStringLiteral("DSN=QZ_QUENDRA_IRW;Password=@Passwort@;User ID=@Benutzer@"));
    Edit_Benutzer->setText(brw ? QStringLiteral("BRW_TEST") : QStringLiteral("IRW_TEST"));
    // no built-in password: the clerk types the one of the data source
    Edit_Passwort->clear();
    Memo_SQL->setPlainText((brw ? BRW_Beispiel() : IRW_Beispiel(false)).join(QLatin1Char('\n')));
    if (!brw)
        Memo_SQLDef->setPlainText(IRW_Definitionen(false).join(QLatin1Char('\n')));
}

void TForm_Richtwert_Einstellungen::Arbeitsmappe_Beispiel(bool Xlsx)
{
    const bool brw = m_art == Art::Bodenrichtwerte;
    const QString datei = Beispielordner() + (brw ? QStringLiteral("Bodenrichtwerte") : QStringLiteral("IRW"))
                          + (Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
    Edit_ConnectionString->setText(Xlsx ? QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + datei
                                              + QStringLiteral(";Extended Properties=\"Excel 12.0 Xml;HDR=Yes;IMEX=1\"")
                                        : QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + datei
                                              + QStringLiteral(";Extended Properties=\"Excel 8.0;HDR=Yes;IMEX=1\""));
    Memo_SQL->setPlainText((brw ? BRW_Beispiel() : IRW_Beispiel(true)).join(QLatin1Char('\n')));
    if (!brw)
        Memo_SQLDef->setPlainText(IRW_Definitionen(true).join(QLatin1Char('\n')));
}

void TForm_Richtwert_Einstellungen::Access_Beispiel()
{
    Edit_ConnectionString->setText(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + Beispielordner()
                                   + QStringLiteral("IRW.mdb"));
    Memo_SQL->setPlainText(IRW_Beispiel(false).join(QLatin1Char('\n')));
    Memo_SQLDef->setPlainText(IRW_Definitionen(false).join(QLatin1Char('\n')));
}

bool TForm_Richtwert_Einstellungen::Verbindung_Testen()
{
    const QString verbindung =
        qz::richtwert::Verbindungstext(Edit_ConnectionString->text(), Edit_Benutzer->text(), Edit_Passwort->text());
    try {
        qz::richtwert::Lese_Richtwertquelle(verbindung, Memo_SQL->toPlainText());
    } catch (const qz::lookup::Quellfehler &f) {
        qz::MessageDlg(f.text(), qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    qz::MessageDlg(m_art == Art::Bodenrichtwerte
                       ? QStringLiteral("Verbindung für die Bodenrichtwerte war erfolgreich!")
                       : QStringLiteral("Verbindung für die Immobilienrichtwerte war erfolgreich!"),
                   qz::MessageType::Information, qz::DialogButton::Ok);
    return true;
}

void TForm_Richtwert_Einstellungen::Sql_Speichern(QPlainTextEdit *Memo)
{
    TModulspezifische_Einstellungen *m = Einstellungen_Modul();
    const QString datei =
        qz::Speicherdialog(this, QStringLiteral("Speichern"), m ? m->ALB_SQLPfad : QString(),
                           QStringLiteral("SQL-Dateien (*.sql);;Alle Dateien (*)"), QStringLiteral("sql"));
    if (datei.isEmpty())
        return;
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qz::MessageDlg(QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2").arg(datei, f.errorString()),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    f.write(Memo->toPlainText().toUtf8());
    if (m)
        m->ALB_SQLPfad = QFileInfo(datei).absolutePath();
}

void TForm_Richtwert_Einstellungen::Sql_Laden(QPlainTextEdit *Memo)
{
    TModulspezifische_Einstellungen *m = Einstellungen_Modul();
    const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Laden"), m ? m->ALB_SQLPfad : QString(),
                                                      QStringLiteral("SQL-Dateien (*.sql);;Alle Dateien (*)"));
    if (name.isEmpty())
        return;
    try {
        // an image, an empty file or one beyond the limits leaves the statement as it is
        Memo->setPlainText(qz::Lesegrenzen::Lies_Ganze_Textdatei(name));
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    if (m)
        m->ALB_SQLPfad = QFileInfo(name).absolutePath();
}

void TForm_Richtwert_Einstellungen::done(int r)
{
    if (r == QDialog::Accepted) {
        TModulspezifische_Einstellungen *m = Einstellungen_Modul();
        if (m) {
            bool gut = false;
            Fehler_Anzeigen([&] {
                const bool brw = m_art == Art::Bodenrichtwerte;
                (brw ? m->BRW_ConnectionString : m->IRW_ConnectionString) = Edit_ConnectionString->text();
                (brw ? m->BRW_Benutzer : m->IRW_Benutzer) = Edit_Benutzer->text();
                // the password goes to the keyring; none stays in the settings file
                (brw ? m->BRW_Passwort : m->IRW_Passwort).clear();
                qz::Geheimablage::Schreiben(Passwortname(m_art, *m), Edit_Passwort->text());
                (brw ? m->BRW_SQL : m->IRW_SQL) = Nichtleere_Zeilen(Memo_SQL);
                if (!brw)
                    m->IRW_SQLDef = Nichtleere_Zeilen(Memo_SQLDef);
                m->Schreibe_Registry();
                gut = true;
            });
            if (!gut)
                return;
        }
    }
    TForm_StdDlg::done(r);
}
