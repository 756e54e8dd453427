/*
 * Builds and runs the dialog that derives a provisional fictitious year of construction from the
 * building parts kept in a core renovation. The shares, the total and the new year are bound to
 * the dataset behind DS_RND_Bestimmung, while the check boxes, the renovation year and the
 * fictitious age are filled by hand. A user's change goes to m_logik first, then Anzeigen copies
 * the resulting state back into the unbound controls. The flag m_zeigt keeps that copying from
 * being taken for user input. FormShow has to run before the unbound controls show anything, and
 * done passes the dialog's result on before the form closes.
 */
#include "buildings/ui/tform_rnd_neues_gebalter.h"
#include "buildings/ui/rnd_fensterhilfen.h"

#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "landindex/ui/tform_brw_anp_memo.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/editcommit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;

namespace {
// The index is the part: entry i here, in kNeuGeb_Anteil, CB[i], Anteil[i] and the value cast to
// Teil must all mean the same one, so a reordering has to touch all of them.
constexpr const char *kNeuGeb_Haken[4] = {"FUNDAMENTE_CHECK", "GEBAEUDEDECKEN_CHECK", "WAENDE_CHECK", "OPTIONAL_CHECK"};
constexpr const char *kNeuGeb_Anteil[4] = {"FUNDAMENTE_EDIT_PROZ", "GEBAEUDEDECKEN_EDIT_PROZ", "WAENDE_EDIT_PROZ",
                                           "OPTIONAL_EDIT_PROZ"};
} // namespace

// Gebaeude is kept by reference and must outlive the dialog. The widgets belong to their Qt
// parents; the pointers in the class own nothing.
TForm_RND_neues_Gebalter::TForm_RND_neues_Gebalter(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_geb(Gebaeude)
    , m_logik(Gebaeude, Dienste)
{
    setObjectName(QStringLiteral("Form_RND_neues_Gebalter"));
    setWindowTitle(
        QStringLiteral("Assistent zur Bestimmung des \"vorläufigen fiktiven\" Baujahres nach Kernsanierung"));
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    auto *erklaerung = new QLabel(
        QStringLiteral("Da bei der Kernsanierung (Entkernung und Erneuerung) einige Gebäudeteile erhalten geblieben "
                       "sind, wird nicht das Jahr der Kernsanierung als \"vorläufiges fiktives Baujahr\" angesetzt. In "
                       "Abhängigkeit vom Umfang der erhalten gebliebenen Gebäudeteile wird nachfolgend dem Gebäude ein "
                       "\"vorläufiges fiktives Alter im Jahr der Kernsanierung\" zugeordnet."),
        flaeche);
    erklaerung->setWordWrap(true);
    v->addWidget(erklaerung);
    Label_Ueberschrift = new QLabel(flaeche);
    Label_Ueberschrift->setWordWrap(true);
    v->addWidget(Label_Ueberschrift);
    auto *g = new QGridLayout;
    data::DataSource *rq = m_geb.DS_RND_Bestimmung();
    const QString texte[4] = {QStringLiteral("für Fundamente, Fassaden und Dachkonstruktionen"),
                              QStringLiteral("für Gebäudedecken"),
                              QStringLiteral("für tragende / nicht tragende Wände"), QString()};
    const char *namen[4] = {"CB_FUNDAMENTE", "CB_GEBAEUDEDECKEN", "CB_WAENDE", "CB_OPTIONAL"};
    Gebaeudeteil = new QComboBox(flaeche);
    // Free text stays possible, which also keeps the box usable when the lookup below is absent or
    // not open and adds no entries.
    Gebaeudeteil->setEditable(true);
    if (DM_Nachschlagelisten_Gebaeude) {
        data::Query &teile = DM_Nachschlagelisten_Gebaeude->IBQuery_N_Gebaeudeteil();
        if (teile.isActive())
            for (data::Walk walk(teile); !teile.eof(); teile.next())
                Gebaeudeteil->addItem(teile.fieldByName(QStringLiteral("BEZ")).asString());
    }
    // Bound only after the list is filled: the first item added to an empty combo box becomes
    // current, which would change the text of a control already bound.
    data::DataBinding::bind(Gebaeudeteil, rq, QStringLiteral("GEBAEUDETEIL"));
    for (int i = 0; i < 4; ++i) {
        CB[i] = new QCheckBox(texte[i], flaeche);
        CB[i]->setObjectName(QLatin1String(namen[i]));
        Anteil[i] = new QLineEdit(flaeche);
        Anteil[i]->setMaximumWidth(70);
        Anteil[i]->setAlignment(Qt::AlignRight);
        data::DataBinding::bind(Anteil[i], rq, QLatin1String(kNeuGeb_Anteil[i]));
        g->addWidget(CB[i], i, 0);
        // The fourth check box has an empty caption; the combo box beside it names the part
        // instead.
        if (i == 3)
            g->addWidget(Gebaeudeteil, i, 1);
        g->addWidget(Anteil[i], i, 2);
        g->addWidget(new QLabel(QStringLiteral("%"), flaeche), i, 3);
        // The index is captured by value because the loop variable is gone by the time the signal
        // arrives.
        connect(CB[i], &QCheckBox::toggled, this, [this, i](bool an) {
            // setChecked in Anzeigen also emits toggled. Without this return, merely showing a row
            // would call Setze_Teil and enter Anzeigen again.
            if (m_zeigt)
                return;
            m_logik.Setze_Teil(static_cast<qz::buildings::Kernsanierung_Assistent::Teil>(i), an);
            Anzeigen();
        });
        // Fires on Return or when the focus leaves, not on each keystroke. The input is taken over
        // before the total is worked out; the other way round the total could rest on the old
        // share.
        connect(Anteil[i], &QLineEdit::editingFinished, this, [this] {
            qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
            m_logik.Berechne_Gesamtanteil();
            Anzeigen();
        });
    }
    v->addLayout(g);
    // Captures by reference, so it may only be used inside this constructor.
    auto feld = [&](bool nur_lesen) {
        auto *e = new QLineEdit(flaeche);
        e->setReadOnly(nur_lesen);
        e->setMaximumWidth(80);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    Gesamtanteil = feld(true);
    data::DataBinding::bind(Gesamtanteil, rq, QStringLiteral("PROZENTUALER_GESANTEIL"));
    BitBtn13 = new QToolButton(flaeche);
    BitBtn13->setToolTip(QStringLiteral("Begründungsfeld"));
    auto *h = new QGridLayout;
    h->addWidget(new QLabel(QStringLiteral("Daraus ergibt sich folgender Abschlag am bzw. folgendes fiktives Alter im "
                                           "Erneuerungsjahr:"),
                            flaeche),
                 0, 0);
    h->addWidget(Gesamtanteil, 0, 1);
    h->addWidget(BitBtn13, 0, 2);
    edtGND = feld(true);
    data::DataBinding::bind(edtGND, m_geb.DS_Gebaeude, QStringLiteral("GND"));
    // This field and QZ_Edit1 have no binding: FormShow writes the year, Anzeigen the age.
    QZ_EditJahr_Kernsan = feld(true);
    QZ_Edit1 = feld(true);
    Neues_Baujahr = feld(true);
    data::DataBinding::bind(Neues_Baujahr, rq, QStringLiteral("NEUES_BAUJAHR"));
    h->addWidget(new QLabel(QStringLiteral("übliche Gesamtnutzungsdauer (Jahre)"), flaeche), 1, 0);
    h->addWidget(edtGND, 1, 1);
    h->addWidget(new QLabel(QStringLiteral("Jahr der Kernsanierung"), flaeche), 2, 0);
    h->addWidget(QZ_EditJahr_Kernsan, 2, 1);
    h->addWidget(
        new QLabel(QStringLiteral("vorläufiges fiktives Alter im Jahr der Kernsanierung = rd. (Jahre)"), flaeche), 3,
        0);
    h->addWidget(QZ_Edit1, 3, 1);
    h->addWidget(new QLabel(QStringLiteral("\"vorläufiges fiktives neues Baujahr\" = Jahr der Kernsanierung - "
                                           "vorläufiges fiktives  Alter ="),
                            flaeche),
                 4, 0);
    h->addWidget(Neues_Baujahr, 4, 1);
    v->addLayout(h);
    // Index 0 puts the content above what the base form has already placed in its layout, and the
    // stretch of 1 lets it take up spare height.
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(BitBtn13, &QToolButton::clicked, this, [this] {
        qz::buildings::RND_Bemerkung_Bearbeiten(this, m_geb,
                                                QStringLiteral("Bemerkungen zum prozentualem Gesamtabschlag"),
                                                QStringLiteral("ID_MEMO_GESAMTABSCHLAG"), *BitBtn13);
    });
    resize(760, 460);
}

void TForm_RND_neues_Gebalter::FormShow()
{
    TForm_StdDlg::FormShow();
    // The year and the heading are written only here; Anzeigen does not refresh them after a
    // change.
    QZ_EditJahr_Kernsan->setText(QString::number(m_logik.Jahr()));
    Label_Ueberschrift->setText(m_logik.Ueberschrift());
    m_logik.Zeigen();
    // Without services the memo button simply keeps the look it got in the constructor.
    if (qz::Dienste *d = m_geb.Dienste())
        TForm_BRW_Anp_Memo::Notiz_Button_Aktualisieren(
            d->Datenbank, m_geb.IBQuery_RND_Bestimmung().fieldByName(QStringLiteral("ID_MEMO_GESAMTABSCHLAG")),
            *BitBtn13);
    // Comes last so that it picks up whatever Zeigen leaves in the row and in Fiktives_Alter.
    Anzeigen();
}

void TForm_RND_neues_Gebalter::Anzeigen()
{
    m_zeigt = true;
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    for (int i = 0; i < 4; ++i) {
        // Only the value 1 counts as ticked; the share of an unticked part is disabled but keeps
        // its text.
        const bool an = r.fieldByName(QLatin1String(kNeuGeb_Haken[i])).asInteger() == 1;
        CB[i]->setChecked(an);
        Anteil[i]->setEnabled(an);
    }
    // Reads the box just set by the loop, so it must follow it. With OPTIONAL_CHECK = 1 both the
    // name and the share of the fourth part can be edited, with 0 neither.
    Gebaeudeteil->setEnabled(CB[3]->isChecked());
    QZ_Edit1->setText(QString::number(m_logik.Fiktives_Alter));
    m_zeigt = false;
}

// Accepting and rejecting a Qt dialog both end here, so one place covers every result; r tells the
// helper which it was, before the base class closes the form.
void TForm_RND_neues_Gebalter::done(int r)
{
    qz::buildings::RND_Dialog_Beenden(m_geb, m_logik, r);
    TForm_StdDlg::done(r);
}
