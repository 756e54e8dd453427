#include "statistics/ui/tform_statistikmodul.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/teingabefeld.h"
#include "core/tibquerytransaction.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"
#include "search/ui/tform_feldauswahl.h"
#include "statistics/klassenbildung.h"
#include "statistics/klassenfarben.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"
#include "statistics/ui/tform_statistikmodulklassenbildung.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TForm_Statistikmodul> TForm_Statistikmodul::Instanz;

namespace {

QPushButton *knopf(QWidget *eltern, const QString &text, const char *name)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    return k;
}

} // namespace

TForm_Statistikmodul::TForm_Statistikmodul(QWidget *owner, TDM_Datenbanken &dm)
    : TForm_StdMDIChild(owner)
    , m_dm(dm)
{
    Instanz = this;
    setObjectName(QStringLiteral("Form_Statistikmodul"));
    setWindowTitle(QStringLiteral("Statistikmodul"));
    auto *haupt = new QVBoxLayout(this);
    auto *teiler = new QSplitter(Qt::Horizontal, this);
    teiler->setObjectName(QStringLiteral("Splitter1"));
    teiler->setHandleWidth(12);
    Feldauswahl = new TForm_Feldauswahl(teiler, dm);
    Feldauswahl->setObjectName(QStringLiteral("PanelFeldauswahl"));
    Feldauswahl->setMinimumWidth(289);
    auto *daten = new QWidget(teiler);
    daten->setObjectName(QStringLiteral("PanelDaten"));
    auto *d = new QVBoxLayout(daten);
    d->setContentsMargins(0, 0, 0, 0);
    auto *leiste = new QHBoxLayout;
    btnDatenAbrufen = knopf(daten, QStringLiteral("Daten abrufen"), "btnDatenAbrufen");
    btnKlassenbildung = knopf(daten, QStringLiteral("Klassenbildung"), "btnKlassenbildung");
    btnKlassenbildung->setToolTip(QStringLiteral("Daten in Klassen einteilen"));
    leiste->addWidget(btnDatenAbrufen);
    leiste->addWidget(btnKlassenbildung);
    leiste->addStretch(1);
    d->addLayout(leiste);
    Datenzusammenstellung = new TForm_StatistikmodulDatenzusammenstellung(daten, dm);
    d->addWidget(Datenzusammenstellung, 1);
    teiler->addWidget(Feldauswahl);
    teiler->addWidget(daten);
    teiler->setStretchFactor(1, 1);
    // the field selection never narrower than its buttons need
    teiler->setChildrenCollapsible(false);
    teiler->setSizes({std::max(289, Feldauswahl->minimumSizeHint().width()), 700});
    haupt->addWidget(teiler, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    Button_Close = knopf(this, QStringLiteral("&Schließen"), "Button_Close");
    Button_Help = knopf(this, QStringLiteral("&Hilfe"), "Button_Help");
    Button_Help->setProperty("HelpContext", 10457);
    unten->addWidget(Button_Close);
    unten->addWidget(Button_Help);
    haupt->addLayout(unten);

    // the field selection acts on the compilation
    TForm_Feldauswahl::Datenzusammenstellung &z = Feldauswahl->Zusammenstellung;
    z.Feld_Hinzufuegen = [this](int feld) { Datenzusammenstellung->Feld_Hinzufuegen(feld); };
    z.Feld_Entfernen = [this](int feld) { Datenzusammenstellung->Feld_Entfernen(feld); };
    z.Feldauswahl_Laden = [this](int profil) { Datenzusammenstellung->Laden(profil); };
    z.Spalten = [this] {
        QList<TForm_Feldauswahl::Datenzusammenstellung::Spalte> spalten;
        const TStatistikmodulBerechnungspalten &m = Datenzusammenstellung->Wertematrix();
        for (int j = 0; j < m.Spaltenanzahl(); ++j) {
            const TStatistikmodulBerechnungspalte *s = m.GetSpalte(j);
            spalten.push_back({s->Berechnet(), s->Formel(), s->Nachkommastellen(),
                               s->Eingabefeld() ? s->Eingabefeld()->ID() : -1, s->Kuerzel()});
        }
        return spalten;
    };
    Datenzusammenstellung->Setze_SQL(QString());
    connect(btnDatenAbrufen, &QPushButton::clicked, this, &TForm_Statistikmodul::Daten_Abrufen);
    connect(btnKlassenbildung, &QPushButton::clicked, this, &TForm_Statistikmodul::Klassenbildung);
    connect(Button_Close, &QPushButton::clicked, this, &TForm_Statistikmodul::Button_CloseClick);
    connect(Button_Help, &QPushButton::clicked, this, [this] { Starte_Hilfe(Button_Help); });
    resize(1000, 600);
}

TForm_Statistikmodul::~TForm_Statistikmodul()
{
    Temp_Leeren();
    if (Instanz == this)
        Instanz = nullptr;
}

void TForm_Statistikmodul::Nach_Vorne()
{
    QWidget *w = parentWidget() && qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    w->show();
    w->raise();
    activateWindow();
}

void TForm_Statistikmodul::Setze_SQL(const QStringList &sql)
{
    Datenzusammenstellung->Setze_SQL(sql.join(QStringLiteral("\r\n")));
}

void TForm_Statistikmodul::Oeffne_Datenanalyse(int profil)
{
    Datenzusammenstellung->Setze_Profil(profil);
    try {
        Datenzusammenstellung->Laden(profil);
        Datenzusammenstellung->Daten_Abrufen();
        Datenzusammenstellung->Alle_Spalten_Berechnen();
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

void TForm_Statistikmodul::Daten_Abrufen()
{
    try {
        Datenzusammenstellung->Daten_Abrufen();
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

void TForm_Statistikmodul::Klassenbildung()
{
    TForm_StatistikmodulKlassenbildung dialog(this, Datenzusammenstellung->Wertematrix());
    dialog.Klassen_Melden = [this](int anzahl) {
        Klassenanzahl = anzahl;
        Mit_Klassen = anzahl > 0;
    };
    dialog.Erstellung_Abschliessen();
    if (dialog.exec() != QDialog::Accepted)
        return;
    TStatistikmodulBerechnungBaumklasse &baum = Datenzusammenstellung->Baum();
    if (TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen()) {
        const qz::statistics::Klassenfarben f = qz::statistics::Klassenfarben_Lesen(*modul);
        baum.Setze_Klassenfarben(f.Start, f.Ende);
    }
    try {
        qz::statistics::Klassen_Zuordnen(Datenzusammenstellung->Wertematrix());
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    baum.Neu_Zeichnen();
}

void TForm_Statistikmodul::Button_CloseClick()
{
    if (m_schliesst)
        return;
    const qz::ModalResult antwort =
        qz::MessageDlg(QStringLiteral("Soll die Datenzusammenstellung gespeichert werden?"),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No);
    if (antwort == qz::ModalResult::Yes) {
        // nothing to save, or the profile dialog cancelled: the window stays
        int profil = 0;
        if (Datenzusammenstellung->Wertematrix().Spaltenanzahl() == 0 || !Profildialog
            || !Profildialog(this, 1, 0, profil) || !Datenzusammenstellung->Speichern(profil))
            return;
    }
    close();
}

void TForm_Statistikmodul::closeEvent(QCloseEvent *e)
{
    m_schliesst = true;
    Temp_Leeren();
    TForm_StdMDIChild::closeEvent(e);
}

void TForm_Statistikmodul::Temp_Leeren()
{
    // the session's selection goes with the window
    if (m_geleert)
        return;
    m_geleert = true;
    try {
        std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
        q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_TEMP WHERE ID_SESSION=:ID")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(m_dm.Session_ID);
        q->ExecSQL();
        q->Commit();
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Die alten Daten in der temporären Tabelle konnten nicht gelöscht "
                                      "werden.\r\nFehlermeldung:")
                           + qz::Meldung_Von(e),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
}
