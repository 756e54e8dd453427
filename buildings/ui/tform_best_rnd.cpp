/*
 * Lets the user work out a building's remaining useful life in a dialog laid out as a sentence
 * with gaps to fill in. Text fields and two of the lists are bound to the building row or the RND
 * row, while the tick boxes go through m_logik, which holds their state. The handlers for edited
 * fields share one order: take over pending input, call the logic, then let Anzeigen() copy the
 * logic's state back into the widgets. The flag m_zeigt stops that copying from being taken for
 * user input. FormShow() starts the logic, and done() ends it with OK() or Abbrechen(), followed
 * by Schliessen().
 */
#include "buildings/ui/tform_best_rnd.h"
#include "buildings/ui/rnd_fensterhilfen.h"

#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/tform_awm_hinweis.h"
#include "buildings/ui/tform_ermittlung_modernisierungspunkte.h"
#include "buildings/ui/tform_rnd_neues_gebalter.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/ui/tform_textbaustein_auswahl.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/editcommit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;
using qz::buildings::F;
using qz::buildings::RND_Assistent;

namespace {

// The parent p owns the field, so the dialog keeps plain pointers and deletes nothing itself.
QLineEdit *BestRnd_Feld(QWidget *p, const char *name, bool nur_lesen)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(nur_lesen);
    e->setMaximumWidth(90);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Sets the focus policy together with the enabled state. Tool buttons passed through here get
// StrongFocus and so take focus on a click as well, which makes the line edit being left finish
// its editing before the click handler runs.
void BestRnd_Faerben(QWidget *w, bool aktiv)
{
    w->setEnabled(aktiv);
    w->setFocusPolicy(aktiv ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace

// Creates the widgets first, then the bindings, then the connections, because the later steps use
// the pointers set by the earlier ones. m_logik is built from the same two references that the
// dialog keeps.
TForm_Best_RND::TForm_Best_RND(TDM_Gebaeude &Gebaeude, qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_geb(Gebaeude)
    , m_dienste(Dienste)
    , m_logik(Gebaeude, Dienste)
{
    setObjectName(QStringLiteral("Form_Best_RND"));
    setWindowTitle(QStringLiteral("Bestimmung der Restnutzungsdauer"));
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    // Puts the given widgets side by side; the stretch at the end keeps them together on the left
    // when the dialog is widened.
    auto zeile = [&](std::initializer_list<QWidget *> teile) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : teile)
            h->addWidget(w);
        h->addStretch(1);
        v->addLayout(h);
    };
    auto label = [&](const QString &text) { return new QLabel(text, flaeche); };
    // Creates a tick box and files it in CheckBox under nr. The number is also cast to
    // RND_Assistent::Kaestchen and used as the index into Kaesten, so it must match the logic's
    // numbering and cannot be chosen freely.
    auto box = [&](int nr, const QString &text) {
        auto *c = new QCheckBox(text, flaeche);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(nr));
        CheckBox[nr] = c;
        connect(c, &QCheckBox::toggled, this, [this, nr](bool an) {
            // setChecked() in Anzeigen() emits toggled too. Without this check, showing the state
            // would call the logic again and start another Anzeigen() inside the running one.
            if (m_zeigt)
                return;
            // The logic has the last word: if it holds another value for this box afterwards,
            // Anzeigen() sets the tick back to that value.
            m_logik.Setze(static_cast<RND_Assistent::Kaestchen>(nr), an);
            Anzeigen();
        });
        return c;
    };
    auto knopf = [&](const char *name, const QString &tip) {
        auto *b = new QToolButton(flaeche);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setText(QStringLiteral("…"));
        return b;
    };

    // Starts read-only; Anzeigen() opens it for input while the logic has Baujahr_Freigegeben set.
    QZ_DBEdit_Baujahr = BestRnd_Feld(flaeche, "QZ_DBEdit_Baujahr", true);
    zeile({label(QStringLiteral("Das Gebäude wurde im Jahr")), QZ_DBEdit_Baujahr, box(1, QStringLiteral("( ca.)")),
           label(QStringLiteral("errichtet und")), box(6, QStringLiteral("nicht (wesentlich) modernisiert."))});
    QZ_DBEdit2 = BestRnd_Feld(flaeche, "QZ_DBEdit2", false);
    zeile({box(2, QStringLiteral("im Jahr")), QZ_DBEdit2, label(QStringLiteral("kernsaniert")),
           label(QStringLiteral("und anschließend")), box(4, QStringLiteral("modernisiert."))});
    Combot_Modernisierung = new QComboBox(flaeche);
    Combot_Modernisierung->setObjectName(QStringLiteral("Combot_Modernisierung"));
    Combot_Modernisierung->setEditable(true);
    zeile({box(7, QStringLiteral("Für eine nachhaltige wirtschaftliche Nutzbarkeit")), box(8, QStringLiteral("sind")),
           box(9, QString()), Combot_Modernisierung, label(QStringLiteral("Modernisierungen erforderlich,"))});
    zeile({box(10, QStringLiteral("ist eine Kernsanierung erforderlich,")),
           label(QStringLiteral("die im Wertermittlungsansatz als bereits durchgeführt unterstellt werden / wird."))});
    DBComboBox1 = new QComboBox(flaeche);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems(
        {QStringLiteral("durchgeführten (wenn Kernsanierung bereits erfolgt ist)"),
         QStringLiteral("unterstellten (wenn eine Kernsanierung in der Bewertung unterstellt wird)")});
    QZ_DBEdit3 = BestRnd_Feld(flaeche, "QZ_DBEdit3", false);
    QZSpeedButton2 = knopf("QZSpeedButton2", QStringLiteral("Assistent"));
    zeile({label(QStringLiteral("Aufgrund der ")), DBComboBox1, label(QStringLiteral("Kernsanierung ")),
           label(QStringLiteral("wird für das \"vorläufige fiktive neue\" Baujahr")), QZ_DBEdit3, QZSpeedButton2,
           label(QStringLiteral("in Ansatz gebracht."))});
    DBComboBoxPunktraster = new QComboBox(flaeche);
    DBComboBoxPunktraster->setObjectName(QStringLiteral("DBComboBoxPunktraster"));
    // The order of the names matters, not just their wording: the list index goes to
    // Berechne_Modell_Index(), and index + 1 goes to the points dialog as its method number.
    DBComboBoxPunktraster->addItems(qz::buildings::rnd::Modellnamen());
    zeile({box(5, QString()),
           label(QStringLiteral("Zur Ermittlung der modifizierten Restnutzungsdauer werden die wesentlichen "
                                "Modernisierungen zunächst in ein Punktraster ")),
           DBComboBoxPunktraster});
    QZ_DBEdit4 = BestRnd_Feld(flaeche, "QZ_DBEdit4", false);
    QZSpeedButton3 = knopf("QZSpeedButton3", QStringLiteral("Assistent"));
    QZSpeedButton6 = knopf("QZSpeedButton6", QStringLiteral("Nachschlagetabelle"));
    zeile({label(QStringLiteral("Hieraus ergeben sich ")), QZ_DBEdit4, QZSpeedButton3, QZSpeedButton6,
           label(QStringLiteral("Modernisierungspunkte (von max. 20 Punkten)."))});
    QZ_Edit8 = BestRnd_Feld(flaeche, "QZ_Edit8", true);
    QZ_Edit8->setMaximumWidth(400);
    zeile({label(QStringLiteral("Modernisierungsstandard:")), QZ_Edit8});

    // Of these five fields edtGND alone is bound to a data field. The other four get their text in
    // Anzeigen(), so a change in the data shows there after its next call.
    edtGND = BestRnd_Feld(flaeche, "edtGND", true);
    QZ_EditStichtag = BestRnd_Feld(flaeche, "QZ_EditStichtag", true);
    edtBaujahr = BestRnd_Feld(flaeche, "edtBaujahr", true);
    edtAlter = BestRnd_Feld(flaeche, "edtAlter", true);
    QZ_EditvorlRND = BestRnd_Feld(flaeche, "QZ_EditvorlRND", true);
    auto *g = new QGridLayout;
    g->addWidget(label(QStringLiteral("Ausgehend von der üblichen Gesamtnutzungsdauer")), 0, 0);
    g->addWidget(edtGND, 0, 1);
    g->addWidget(label(QStringLiteral("Jahr des Wertermittlungsstichtages")), 1, 0);
    g->addWidget(QZ_EditStichtag, 1, 1);
    g->addWidget(label(QStringLiteral("Baujahr")), 2, 0);
    g->addWidget(edtBaujahr, 2, 1);
    // This label and Label_Ergebnis stay empty here because their wording comes from the logic, as
    // Alterzeile and Ergebniszeile.
    Label_Alter = label(QString());
    g->addWidget(Label_Alter, 3, 0);
    g->addWidget(edtAlter, 3, 1);
    Label_Ergebnis = label(QString());
    g->addWidget(Label_Ergebnis, 4, 0);
    g->addWidget(QZ_EditvorlRND, 4, 1);
    v->addLayout(g);
    QZ_DBEdit6 = BestRnd_Feld(flaeche, "QZ_DBEdit6", true);
    zeile({label(QStringLiteral("ergibt sich für das Gebäude eine (modifizierte) Restnutzungsdauer von")), QZ_DBEdit6,
           label(QStringLiteral("Jahren."))});
    Button3 = knopf("Button3", QStringLiteral("Textbausteinassistent"));
    zeile({box(12, QString()), Button3});
    DBMemo1 = new QPlainTextEdit(flaeche);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    v->addWidget(DBMemo1, 1);
    // Box 11 is hidden and in no layout, but it is still in CheckBox, so Anzeigen() keeps its tick
    // in step with the logic.
    box(11, QStringLiteral("Ermittlung RND ausgeben"))->hide();
    Hauptlayout->insertWidget(0, flaeche, 1);

    // bindings
    data::DataSource *rq = m_geb.DS_RND_Bestimmung();
    // Two records are involved: rq carries the entries of this assistant, DS_Gebaeude the values
    // of the building itself. DBComboBoxPunktraster is not bound; FormShow() loads it and done()
    // stores it.
    data::DataBinding::bind(QZ_DBEdit2, rq, QStringLiteral("JAHR_ENTKERNUNG"));
    data::DataBinding::bind(QZ_DBEdit3, rq, QStringLiteral("NEUES_BAUJAHR"));
    data::DataBinding::bind(QZ_DBEdit4, rq, QStringLiteral("RND_NACH_MODERNISIERUNG"));
    data::DataBinding::bind(QZ_Edit8, rq, QStringLiteral("MODERNISIERUNGSSTANDARD"));
    data::DataBinding::bind(DBMemo1, rq, QStringLiteral("BESCHREIBUNG_RND"));
    data::DataBinding::bind(DBComboBox1, rq, QStringLiteral("KERNSANIERUNG"));
    data::DataBinding::bind(Combot_Modernisierung, rq, QStringLiteral("MODERNISIERUNG_RND"));
    data::DataBinding::bind(QZ_DBEdit_Baujahr, m_geb.DS_Gebaeude, QStringLiteral("BAUJAHR"));
    data::DataBinding::bind(QZ_DBEdit6, m_geb.DS_Gebaeude, QStringLiteral("RND_OLD"));
    data::DataBinding::bind(edtGND, m_geb.DS_Gebaeude, QStringLiteral("GND"));

    // events
    QZ_DBEdit2->installEventFilter(this);
    connect(QZ_DBEdit2, &QLineEdit::editingFinished, this, [this] {
        // Takes over the typed text before the logic runs, so that it does not work with the value
        // from before the edit. The other edit handlers keep the same order.
        qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
        m_logik.Jahr_Entkernung_Verlassen();
        Anzeigen();
    });
    connect(QZ_DBEdit3, &QLineEdit::editingFinished, this, [this] {
        qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
        m_logik.Neues_Baujahr_Verlassen();
        Anzeigen();
    });
    connect(QZ_DBEdit4, &QLineEdit::editingFinished, this, [this] {
        qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
        m_logik.Berechne_Modell_Index(DBComboBoxPunktraster->currentIndex());
        Anzeigen();
    });
    connect(QZ_DBEdit_Baujahr, &QLineEdit::editingFinished, this, [this] {
        // editingFinished can also come from a read-only field, for example when Return is pressed
        // in it. Nothing was entered then, so nothing is recalculated.
        if (QZ_DBEdit_Baujahr->isReadOnly())
            return;
        qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
        m_logik.Baujahr_Verlassen();
        Anzeigen();
    });
    connect(DBComboBoxPunktraster, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The signal also fires when code changes the index. FormShow() blocks it for that reason
        // while it selects the stored model.
        if (m_zeigt)
            return;
        m_logik.Berechne_Modell_Index(i);
        Anzeigen();
    });
    connect(QZSpeedButton2, &QToolButton::clicked, this, &TForm_Best_RND::QZSpeedButton2Click);
    connect(QZSpeedButton3, &QToolButton::clicked, this, &TForm_Best_RND::QZSpeedButton3Click);
    // The lookup button is number 6, but its handler is called QZSpeedButton4Click; the other
    // buttons match the names of their handlers.
    connect(QZSpeedButton6, &QToolButton::clicked, this, &TForm_Best_RND::QZSpeedButton4Click);
    connect(Button3, &QToolButton::clicked, this, &TForm_Best_RND::Button3Click);
    // The logic has no access to the widgets and asks for focus or a notice through these
    // callbacks. They capture this, which fits because m_logik is a member of the dialog.
    m_logik.Fokus_Jahr_Entkernung = [this] { QZ_DBEdit2->setFocus(); };
    m_logik.Fokus_Baujahr = [this] { QZ_DBEdit_Baujahr->setFocus(); };
    // exec() blocks, so the logic goes on only after the notice has been closed.
    m_logik.Zeige_Hinweis_RND_Negativ = [this] {
        TForm_AWM_Hinweis hinweis(this);
        hinweis.exec();
    };
    Timer1 = new QTimer(this);
    // Runs once per start: FormShow() starts it, and a quarter of a second later the building's
    // age is calculated and shown again.
    Timer1->setSingleShot(true);
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, [this] {
        m_logik.Berechne_Gebalter();
        Anzeigen();
    });
    resize(900, 640);
}

TForm_Best_RND::~TForm_Best_RND() = default;

// Reports that the year field was entered, but does not swallow the event. It goes on to the base
// class, so the field still receives its focus.
bool TForm_Best_RND::eventFilter(QObject *o, QEvent *e)
{
    if (o == QZ_DBEdit2 && e->type() == QEvent::FocusIn)
        m_logik.Jahr_Entkernung_Betreten();
    return TForm_StdDlg::eventFilter(o, e);
}

// m_logik.Zeigen() has to come before Anzeigen(), which merely copies what the logic holds. The
// timer starts last, once the first state is on screen.
void TForm_Best_RND::FormShow()
{
    TForm_StdDlg::FormShow();
    m_logik.Zeigen();
    {
        // Selecting the stored model is not a user's choice; without the blocker the index handler
        // would recalculate while the dialog is still opening.
        QSignalBlocker sperre(DBComboBoxPunktraster);
        const data::Query &r = m_geb.IBQuery_RND_Bestimmung();
        // The record stores the model's name, not its number. A name found in third place gives
        // index 2; an unknown name or an inactive query gives -1, which leaves the list without a
        // selection.
        DBComboBoxPunktraster->setCurrentIndex(
            r.isActive()
                ? static_cast<int>(qz::buildings::rnd::Modellnamen().indexOf(F(r, "PUNKTRASTERMETHODE").asString()))
                : -1);
    }
    Anzeigen();
    CheckBox[1]->setFocus();
    Timer1->start();
}

// Copies in one direction, from the logic and the records to the widgets.
void TForm_Best_RND::Anzeigen()
{
    // Must be reset on the last line. An early return added in between would leave it set, and the
    // tick boxes and the model list would then ignore the user.
    m_zeigt = true;
    // Goes through the map instead of counting, because the numbers have a gap: there is no box 3.
    for (auto &[nr, c] : CheckBox) {
        const RND_Assistent::Kasten &k = m_logik.Kaesten[nr];
        c->setChecked(k.an);
        c->setEnabled(k.aktiv);
        // The grey text is independent of the enabled state, so a box can be grey and still accept
        // a click.
        c->setStyleSheet(k.schwarz ? QString() : QStringLiteral("QCheckBox { color: grey; }"));
    }
    BestRnd_Faerben(QZ_DBEdit2, m_logik.Kernsanierung_Aktiv);
    for (QWidget *w : std::initializer_list<QWidget *> {DBComboBox1, QZ_DBEdit3, QZSpeedButton2})
        BestRnd_Faerben(w, m_logik.Neues_Baujahr_Aktiv);
    for (QWidget *w :
         std::initializer_list<QWidget *> {QZ_DBEdit4, QZSpeedButton3, QZSpeedButton6, DBComboBoxPunktraster})
        BestRnd_Faerben(w, m_logik.Punkte_Aktiv);
    BestRnd_Faerben(Combot_Modernisierung, m_logik.Modernisierungsart_Aktiv);
    DBMemo1->setEnabled(m_logik.Beschreibung_Aktiv);
    Button3->setEnabled(m_logik.Beschreibung_Aktiv);
    QZ_DBEdit_Baujahr->setReadOnly(!m_logik.Baujahr_Freigegeben);
    QZ_EditStichtag->setText(m_logik.Stichtagsjahr);
    Label_Alter->setText(m_logik.Alterzeile);
    Label_Ergebnis->setText(m_logik.Ergebniszeile);
    QZ_EditvorlRND->setText(QString::number(m_logik.Vorlaeufige_RND));
    const data::Query &g = m_geb.Gebaeude();
    const data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    // Either box is enough, whether the core refurbishment has been done or is assumed. Year and
    // age then come from the RND row: with BAUJAHR 1950 and NEUES_BAUJAHR 1990 the field shows
    // 1990, without a tick 1950.
    const bool kern =
        m_logik.Kaesten[RND_Assistent::Kernsaniert].an || m_logik.Kaesten[RND_Assistent::Kernsan_Erforderlich].an;
    // If one of the two queries is not active, both fields keep their previous text.
    if (g.isActive() && r.isActive()) {
        edtBaujahr->setText(kern ? F(r, "NEUES_BAUJAHR").asString() : F(g, "BAUJAHR").asString());
        edtAlter->setText(kern ? F(r, "NEUES_GEBALTER").asString() : F(g, "GEB_ALTER").asString());
    }
    m_zeigt = false;
}

// Both OK and cancel end here. Pending input is taken over first in either case, so no
// half-finished edit is left when the logic accepts or drops the data.
void TForm_Best_RND::done(int r)
{
    qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
    if (r == QDialog::Accepted) {
        data::Query &q = m_geb.IBQuery_RND_Bestimmung();
        // The model list is unbound and has to be stored by hand. Without a selection the name
        // already in the record stays as it is.
        if (!m_logik.Nur_Lesen() && q.isActive() && DBComboBoxPunktraster->currentIndex() >= 0) {
            Edit_DataSet(q);
            // Stores the visible text, which FormShow() looks up again in Modellnamen(). Renaming
            // a model there means older records open without a selection.
            F(q, "PUNKTRASTERMETHODE").setAsString(DBComboBoxPunktraster->currentText());
        }
        m_logik.OK();
    } else {
        m_logik.Abbrechen();
    }
    // If the dialog is closed within the timer's 250 ms, the timeout would otherwise still call
    // the logic after Schliessen().
    Timer1->stop();
    m_logik.Schliessen();
    TForm_StdDlg::done(r);
}

// The logic may refuse by returning false, and then no dialog opens. The result of exec() is not
// looked at: age and display are refreshed after a cancel too.
void TForm_Best_RND::QZSpeedButton2Click()
{
    qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
    if (!m_logik.Vor_Kernsanierung_Assistent())
        return;
    {
        TForm_RND_neues_Gebalter dlg(m_geb, m_dienste, this);
        dlg.exec();
    }
    m_logik.Berechne_Gebalter();
    Anzeigen();
}

void TForm_Best_RND::QZSpeedButton3Click()
{
    qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
    // Read once before the logic and the dialog run, so that the same model is used for entering
    // the points and for the calculation afterwards.
    const int index = DBComboBoxPunktraster->currentIndex();
    if (!m_logik.Vor_Punkte_Assistent(DBComboBoxPunktraster->currentText()))
        return;
    {
        TForm_Ermittlung_Modernisierungspunkte dlg(m_geb, this);
        // The dialog counts methods from 1, the list from 0: the first entry, index 0, becomes
        // method 1. Berechne_Modell_Index() below takes the index unchanged.
        dlg.SetPunktrasterMethode(index + 1);
        dlg.exec();
    }
    m_logik.Berechne_Modell_Index(index);
    Anzeigen();
}

void TForm_Best_RND::QZSpeedButton4Click()
{
    if (m_logik.Nur_Lesen())
        return;
    const TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    // An empty field is passed on as zero, written with a decimal comma. The settings object may
    // be null, in which case the path is empty.
    QString wert = QZ_DBEdit4->text().isEmpty() ? QStringLiteral("0,0") : QZ_DBEdit4->text();
    // for reference only: the value picked there is not taken over
    Wert_aus_Nachschlagetabelle_Waehlen(this, m ? m->Pfad_Nachschlagetabellen : QString(),
                                        QStringLiteral("Restnutzungsdauern"), QString(), wert, QString());
}

void TForm_Best_RND::Button3Click()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    if (!r.isActive())
        return;
    // Hands over the data field itself, not the memo, which is bound to the same field. That is
    // why the query has to be active here.
    TForm_Textbaustein_Auswahl::Textbaustein_Auswaehlen(m_dienste.Datenbank, QStringLiteral("Textbausteinassistent"), 8,
                                                        &r.fieldByName(QStringLiteral("BESCHREIBUNG_RND")));
}
