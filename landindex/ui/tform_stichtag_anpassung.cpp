#include "landindex/ui/tform_stichtag_anpassung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/feldlogikhilfen.h"
#include "landindex/ui/tform_umrechnung_faktor.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace M = qz::landindex::Methode;

namespace {

const QString kSaKeinIndex = QStringLiteral(
    "Eine automatische Stichtagsanpassung ist nicht möglich, weil für den gewählten Stichtag kein Index zur "
    "Verfügung steht.");

} // namespace

TForm_Stichtag_Anpassung::TForm_Stichtag_Anpassung(qz::Dienste &Dienste, QWidget *owner)
    : TForm_Faktordlg(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Stichtag_Anpassung"));
    setWindowTitle(QStringLiteral("Stichtagsanpassung"));
    qz::data::DataSource *land = &Dienste.Vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *methoden = new QGroupBox(QStringLiteral(" Methode "), flaeche);
    auto *ml = new QHBoxLayout(methoden);
    const std::pair<int, const char *> knoepfe[] = {{M::Bundesindex, "Baureifes &Land (BRD)"},
                                                    {M::Oertlich, "&örtlich"},
                                                    {M::Individuell, "&individuell"},
                                                    {M::Prozent, "Pro&zent / Jahr"}};
    for (const auto &[code, text] : knoepfe) {
        auto *b = new QRadioButton(QString::fromUtf8(text), methoden);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(code));
        b->setAutoExclusive(false);
        ml->addWidget(b);
        Methoden[code] = b;
        connect(b, &QRadioButton::clicked, this, [this, code = code](bool an) { Methode_Geklickt(code, an); });
    }
    l->addWidget(methoden);
    const auto edit = [&](QWidget *eltern, const char *feld) {
        auto *e = new TQZ_DBEdit(eltern);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromLatin1(feld));
        e->SetDataSource(land);
        e->SetDataField(QString::fromLatin1(feld));
        return e;
    };

    Panel_Tabelle = Tabellenpanel(flaeche, [this] { Methode_Anwenden(); });
    l->addWidget(Panel_Tabelle);
    Tabelle_Binden(Land(), QString::fromLatin1(qz::landindex::kTabelleBodenpreisIndizes),
                   QStringLiteral("BW_ANP_ZEIT_QUELLE"), QStringLiteral("BW_ANP_ZEIT_GRUPPE"));

    Block_Index = new QWidget(flaeche);
    auto *il = new QGridLayout(Block_Index);
    il->addWidget(new QLabel(QStringLiteral("Vertragsdatum"), Block_Index), 0, 0);
    il->addWidget(edit(Block_Index, "BW_ANP_ZEIT_WERT"), 0, 1);
    il->addWidget(new QLabel(QStringLiteral("BRW-Stichtag"), Block_Index), 1, 0);
    il->addWidget(edit(Block_Index, "BW_ANP_ZEIT_BRW"), 1, 1);
    l->addWidget(Block_Index);
    for (const char *f : {"BW_ANP_ZEIT_WERT", "BW_ANP_ZEIT_BRW"})
        connect(Edit(f), &QLineEdit::editingFinished, this, [this] {
            if (Methoden[M::Oertlich]->isChecked() || Methoden[M::Individuell]->isChecked())
                Fehler_Anzeigen([this] { Methode_Anwenden(); });
        });

    Block_Prozent = new QWidget(flaeche);
    auto *pl = new QGridLayout(Block_Prozent);
    pl->addWidget(new QLabel(QStringLiteral("(Bodenwertdynamik)"), Block_Prozent), 0, 0);
    TQZ_DBEdit *dynamik = edit(Block_Prozent, "BW_ANP_ZEIT_DYNAMIK");
    pl->addWidget(dynamik, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("%/Jahr"), Block_Prozent), 0, 2);
    auto *info = new QToolButton(Block_Prozent);
    info->setObjectName(QStringLiteral("SpeedButton_Info"));
    info->setText(QStringLiteral("i"));
    pl->addWidget(info, 0, 3);
    Jahre = new QLabel(Block_Prozent);
    Jahre->setObjectName(QStringLiteral("Panel_Jahre"));
    Prozent = new QLabel(Block_Prozent);
    Prozent->setObjectName(QStringLiteral("Panel_Prozent"));
    pl->addWidget(new QLabel(QStringLiteral("Jahre"), Block_Prozent), 1, 0);
    pl->addWidget(Jahre, 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("% insgesamt"), Block_Prozent), 2, 0);
    pl->addWidget(Prozent, 2, 1);
    l->addWidget(Block_Prozent);
    connect(dynamik, &QLineEdit::editingFinished, this, [this] { Fehler_Anzeigen([this] { Prozent_Anwenden(); }); });
    connect(info, &QToolButton::clicked, this, [this] {
        TForm_Stichtag_Anp_TabProz d(this);
        d.exec();
    });

    auto *fl = new QHBoxLayout;
    fl->addWidget(new QLabel(QStringLiteral("Anpassungsfaktor"), flaeche));
    TQZ_DBEdit *faktor = edit(flaeche, "BW_ANP_ZEIT_FAKT");
    fl->addWidget(faktor);
    Formel = new QToolButton(flaeche);
    Formel->setText(QStringLiteral("f(x)"));
    Formel->setToolTip(QStringLiteral("Vergleichswertfunktionen"));
    fl->addWidget(Formel);
    fl->addWidget(new QLabel(QStringLiteral("Zu-/Abschlag"), flaeche));
    Zuschlag = new QLabel(flaeche);
    Zuschlag->setObjectName(QStringLiteral("Panel_Zuschlag"));
    fl->addWidget(Zuschlag);
    fl->addWidget(new QLabel(QStringLiteral("%"), flaeche));
    l->addLayout(fl);
    connect(faktor, &QLineEdit::editingFinished, this, [this] { Zuschlag_Zeigen(); });
    connect(Formel, &QToolButton::clicked, this, [this] {
        if (!Land_Aktiv() || Nur_Lesen())
            return;
        if (!qz::landindex::Formelassistent_Wert) {
            qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        qz::data::Field &f = Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_FAKT"));
        double wert = f.isNull() ? 0.0 : f.asFloat();
        if (!qz::landindex::Formelassistent_Wert(this, wert))
            return;
        Fehler_Anzeigen([&] {
            Edit_DataSet(*Land());
            Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_WERT")).clear();
            Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_BRW")).clear();
            f.setAsFloat(wert);
        });
        Zuschlag_Zeigen();
    });
    Hauptlayout->insertWidget(0, flaeche, 1);
}

qz::data::Query *TForm_Stichtag_Anpassung::Land() const
{
    return &m_dienste.Vertrag.Land();
}

bool TForm_Stichtag_Anpassung::Land_Aktiv() const
{
    return Land()->isActive();
}

TQZ_DBEdit *TForm_Stichtag_Anpassung::Edit(const char *Feld) const
{
    return findChild<TQZ_DBEdit *>(QStringLiteral("DBEdit_") + QString::fromLatin1(Feld));
}

int TForm_Stichtag_Anpassung::Tag(const char *Feld, bool Vertrag) const
{
    qz::data::DataSet *ds = Vertrag ? static_cast<qz::data::DataSet *>(&m_dienste.Vertrag.Vertragsdaten())
                                    : static_cast<qz::data::DataSet *>(Land());
    if (!ds || !ds->isActive())
        return 0;
    const qz::data::Field &f = ds->fieldByName(QString::fromLatin1(Feld));
    return f.isNull() ? 0 : qz::feldlogik::Tageszahl(f.asDate());
}

void TForm_Stichtag_Anpassung::Zuschlag_Zeigen()
{
    if (Land_Aktiv())
        Zuschlag->setText(qz::landindex::Umrechnung::Zuschlag(Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_FAKT"))));
}

void TForm_Stichtag_Anpassung::Methode_Geklickt(int Code, bool An)
{
    // the federal series is applied also while the contract is read-only
    if (Nur_Lesen() && Code != M::Bundesindex)
        return;
    Fehler_Anzeigen([&] {
        if (!Nur_Lesen() && Land_Aktiv()) {
            Edit_DataSet(*Land());
            Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_ART2")).setAsInteger(An ? Code : 0);
        }
        Methode_Anwenden();
    });
}

void TForm_Stichtag_Anpassung::Bundesindex_Anwenden()
{
    ++m_bundesAnwendungen;
    const int vertrag = Tag("VERTRAGSDATUM", true);
    const int stichtag = Tag("BRW_STICHTAG", false);
    const std::optional<double> v = qz::landindex::Bundesindex(Bundesreihe, vertrag);
    const std::optional<double> s = qz::landindex::Bundesindex(Bundesreihe, stichtag);
    if (Nur_Lesen())
        return;
    qz::data::Query &land = *Land();
    Edit_DataSet(land);
    if (!v || !s) {
        land.fieldByName(QStringLiteral("BW_ANP_ZEIT_WERT")).setAsFloat(1.0);
        land.fieldByName(QStringLiteral("BW_ANP_ZEIT_BRW")).setAsFloat(1.0);
        if (m_bundesAnwendungen == 1 && !m_hinweisGezeigt) {
            m_hinweisGezeigt = true;
            qz::MessageDlg(kSaKeinIndex, qz::MessageType::Information, qz::DialogButton::Ok);
        }
    } else {
        land.fieldByName(QStringLiteral("BW_ANP_ZEIT_WERT")).setAsFloat(*v);
        land.fieldByName(QStringLiteral("BW_ANP_ZEIT_BRW")).setAsFloat(*s);
    }
    qz::landindex::Zeitfaktor_Berechnen(land);
}

void TForm_Stichtag_Anpassung::Prozent_Anwenden()
{
    if (!Land_Aktiv())
        return;
    const qz::data::Field &d = Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_DYNAMIK"));
    const qz::landindex::Prozentanpassung p = qz::landindex::Prozent_Anpassung(
        Tag("VERTRAGSDATUM", true), Tag("BRW_STICHTAG", false), d.isNull() ? 0.0 : d.asFloat());
    Jahre->setText(p.Jahre);
    Prozent->setText(p.Prozent);
    if (!Nur_Lesen()) {
        Edit_DataSet(*Land());
        Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_FAKT")).setAsFloat(p.Faktor);
    }
    Zuschlag_Zeigen();
}

void TForm_Stichtag_Anpassung::Methode_Anwenden()
{
    if (!Land_Aktiv())
        return;
    const qz::data::Field &art = Land()->fieldByName(QStringLiteral("BW_ANP_ZEIT_ART2"));
    const int code = art.isNull() ? 0 : art.asInteger();
    for (auto it = Methoden.begin(); it != Methoden.end(); ++it)
        it.value()->setChecked(it.key() == code);
    Block_Index->setVisible(code != M::Prozent);
    Block_Prozent->setVisible(code == M::Prozent);
    Panel_Tabelle->setVisible(code == M::Oertlich);
    Formel->setVisible(code == M::Individuell);
    for (const char *f : {"BW_ANP_ZEIT_WERT", "BW_ANP_ZEIT_BRW"}) {
        Edit(f)->SetReadOnly(code != M::Individuell || Nur_Lesen());
        Edit(f)->setQZ_EditType(code == M::Individuell ? ttEdit : ttCalc);
    }
    switch (code) {
    case M::Bundesindex: Bundesindex_Anwenden(); break;
    case M::Oertlich:
        if (!Nur_Lesen())
            qz::landindex::Zeit_Oertlich(*Land(), qz::landindex::Nachschlagepfad(), Tag("VERTRAGSDATUM", true),
                                         Tag("BRW_STICHTAG", false));
        break;
    case M::Individuell:
        if (!Nur_Lesen())
            qz::landindex::Zeitfaktor_Berechnen(*Land());
        break;
    case M::Prozent: Prozent_Anwenden(); break;
    default: break;
    }
    Zuschlag_Zeigen();
    Farben_Aktualisieren();
}

void TForm_Stichtag_Anpassung::FormShow()
{
    TForm_StdDlg::FormShow();
    const bool nurLesen = Nur_Lesen();
    for (QRadioButton *b : Methoden)
        b->setEnabled(!nurLesen);
    Quelle->setEnabled(!nurLesen);
    Gruppe->setEnabled(!nurLesen);
    if (QToolButton *t = findChild<QToolButton *>(QStringLiteral("SpeedButton_Tabelle")))
        t->setEnabled(!nurLesen);
    m_bundesAnwendungen = 0;
    m_hinweisGezeigt = false;
    if (!Land_Aktiv())
        return;
    Tabelle_Anzeigen(!nurLesen);
    if (!nurLesen)
        Fehler_Anzeigen([this] { Edit_DataSet(*Land()); });
    // the federal series in the order of its dates
    Bundesreihe.clear();
    Fehler_Anzeigen([this] {
        std::unique_ptr<qz::fb::Statement> s = m_dienste.Datenbank.Create_IBSQL();
        s->setSql(QStringLiteral("SELECT STICHTAGDATUM, STICHTAGFAKTOR FROM N_BW_ANP_STICHTAG "
                                 "WHERE STICHTAGDATUM IS NOT NULL AND STICHTAGFAKTOR IS NOT NULL "
                                 "ORDER BY STICHTAGDATUM"));
        s->execute();
        while (!s->eof()) {
            Bundesreihe.append({qz::feldlogik::Tageszahl(s->value(0).toDate()), s->value(1).toDouble()});
            s->next();
        }
    });
    Fehler_Anzeigen([this] { Methode_Anwenden(); });
}

void TForm_Stichtag_Anpassung::done(int r)
{
    if (r == static_cast<int>(qz::ModalResult::Ok) && !Posten(Land()))
        return;
    TForm_StdDlg::done(r);
}

TForm_Stichtag_Anp_TabProz::TForm_Stichtag_Anp_TabProz(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Stichtag_Anp_TabProz"));
    setWindowTitle(QStringLiteral("Übersicht zu den durchschnittlichen prozentualen Indexentwicklungen"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    const char *const zeilen[][3] = {{"In den letzten\nx Jahren", "Zeitraum", "Baureifes Land"},
                                     {"x = 1", "1998 - 1999", "7,7 %/Jahr"},
                                     {"x = 5", "1994 - 1999", "5,2 %/Jahr"},
                                     {"x = 10", "1989 - 1999", "2,8 %/Jahr"},
                                     {"x = 15", "1984 - 1999", "2,3 %/Jahr"},
                                     {"x = 34", "1965 - 1999", "5,9 %/Jahr"}};
    int zeile = 0;
    for (const auto &z : zeilen) {
        for (int s = 0; s < 3; ++s)
            r->addWidget(new QLabel(QString::fromUtf8(z[s]), flaeche), zeile, s);
        ++zeile;
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_Cancel->hide();
}
