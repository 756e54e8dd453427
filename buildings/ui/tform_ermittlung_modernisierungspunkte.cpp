/*
 * Shows a table of modernisation elements, each with two point fields (d and u) and a note button,
 * above read-only totals. The fields are bound to the record behind DS_RND_Bestimmung, while
 * m_logik, built on the same TDM_Gebaeude, supplies the point grid and reacts when a field is
 * left. Leaving a field first takes over the inputs, then runs the logic, then colours the field
 * the logic reports. SetPunktrasterMethode only relabels and hides rows that the constructor has
 * already built, so the selected method can change without rebuilding the dialog.
 */
#include "buildings/ui/tform_ermittlung_modernisierungspunkte.h"
#include "buildings/ui/rnd_fensterhilfen.h"

#include "buildings/tdm_gebaeude.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "landindex/ui/tform_brw_anp_memo.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/editcommit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;
namespace pktmod = qz::buildings::modernisierung;

// The dialog keeps a reference to Gebaeude, and m_logik is built on the same object, so it has to
// outlive the dialog.
TForm_Ermittlung_Modernisierungspunkte::TForm_Ermittlung_Modernisierungspunkte(TDM_Gebaeude &Gebaeude, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_geb(Gebaeude)
    , m_logik(Gebaeude)
{
    setObjectName(QStringLiteral("Form_Ermittlung_Modernisierungspunkte"));
    auto *flaeche = new QWidget(this);
    auto *v = new QVBoxLayout(flaeche);
    auto *hinweis = new QPlainTextEdit(flaeche);
    hinweis->setReadOnly(true);
    hinweis->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    hinweis->setPlainText(
        QStringLiteral("Liegen die einzelnen Maßnahmen weiter als 15 Jahre zurück (z.B. 20 Jahre) oder führten jüngere "
                       "Maßnahmen nicht zu einem partiell \n"
                       "zeitgemäßen Gebäudestandard, sind ggf. nur Teilpunkte oder auch gar keine Punkte zu vergeben.\n"
                       "Punkte sind auch für unmittelbar nach dem Kauf erforderliche (d.h. unterstellte) "
                       "Modernisierungen zu vergeben, d.h. für Maßnahmen, \n"
                       "für die bei der Wertermittlung entsprechende Abzüge gemacht werden (z.B. Bauschäden, "
                       "Instandhaltungsstau und \nModernisierungserfordernisse)."));
    hinweis->setMaximumHeight(90);
    v->addWidget(hinweis);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Punkte   max."), flaeche), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Punkte   tats. d"), flaeche), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("u"), flaeche), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Begrün- dung"), flaeche), 0, 4);
    data::DataSource *rq = m_geb.DS_RND_Bestimmung();
    // Row 0 holds the column headings. The row counter runs separately from the element index
    // because the "oder" line takes a grid row of its own.
    int reihe = 1;
    Label_Oder = new QLabel(QStringLiteral("oder"), flaeche);
    for (int i = 0; i < pktmod::kElemente; ++i) {
        const auto el = static_cast<pktmod::Element>(i);
        Zeile &z = Zeilen[i];
        z.Beschriftung = new QLabel(flaeche);
        z.Beschriftung->setWordWrap(true);
        z.Maximum = new QLabel(flaeche);
        z.d = new QLineEdit(flaeche);
        z.u = new QLineEdit(flaeche);
        z.Bemerkung = new QToolButton(flaeche);
        z.Bemerkung->setToolTip(QStringLiteral("Begründungsfeld"));
        for (QLineEdit *e : {z.d, z.u}) {
            e->setMaximumWidth(70);
            e->setAlignment(Qt::AlignRight);
        }
        // The column names come from the element, so a row's d, u and memo columns stay together
        // whatever its position in the table.
        data::DataBinding::bind(z.d, rq, QLatin1String(pktmod::Spalten_von(el).d));
        data::DataBinding::bind(z.u, rq, QLatin1String(pktmod::Spalten_von(el).u));
        // Each lambda captures el by value, so it keeps the element of its own row after the loop
        // ends. The flag tells the logic which of the two fields was left: true for d, false for
        // u.
        connect(z.d, &QLineEdit::editingFinished, this, [this, el] { Verlassen(el, true); });
        connect(z.u, &QLineEdit::editingFinished, this, [this, el] { Verlassen(el, false); });
        connect(z.Bemerkung, &QToolButton::clicked, this, [this, el] { Bemerkung(el); });
        // With Baeder at index i, the "oder" label lands in row i + 1 and the Baeder row in i + 2;
        // before it, element i sits in row i + 1.
        if (el == pktmod::Baeder)
            g->addWidget(Label_Oder, reihe++, 0);
        g->addWidget(z.Beschriftung, reihe, 0);
        g->addWidget(z.Maximum, reihe, 1);
        g->addWidget(z.d, reihe, 2);
        g->addWidget(z.u, reihe, 3);
        g->addWidget(z.Bemerkung, reihe, 4);
        ++reihe;
    }
    Gesamt_D = new QLineEdit(flaeche);
    Gesamt_U = new QLineEdit(flaeche);
    Gesamtpunktzahl = new QLineEdit(flaeche);
    // The totals can't be typed into. They show what the bound record holds, and nothing in this
    // dialog adds them up.
    for (QLineEdit *e : {Gesamt_D, Gesamt_U, Gesamtpunktzahl}) {
        e->setReadOnly(true);
        e->setMaximumWidth(70);
        e->setAlignment(Qt::AlignRight);
    }
    data::DataBinding::bind(Gesamt_D, rq, QStringLiteral("GESAMT_D"));
    data::DataBinding::bind(Gesamt_U, rq, QStringLiteral("GESAMT_U"));
    data::DataBinding::bind(Gesamtpunktzahl, rq, QStringLiteral("RND_NACH_MODERNISIERUNG"));
    g->addWidget(Gesamt_D, reihe, 2);
    g->addWidget(Gesamt_U, reihe, 3);
    ++reihe;
    g->addWidget(new QLabel(QStringLiteral("Gesamtpunktzahl :  (Modernisierungsgrad)"), flaeche), reihe, 0);
    // The overall maximum is a fixed text. It doesn't follow the row maxima, which change with the
    // selected grid.
    g->addWidget(new QLabel(QStringLiteral("20"), flaeche), reihe, 1);
    g->addWidget(Gesamtpunktzahl, reihe, 2);
    v->addLayout(g);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // With 0 the current grid stays selected. The call is needed here because the row labels and
    // maxima are still empty, and it must come after the loop that creates the widgets it fills.
    SetPunktrasterMethode(0);
    resize(820, 620);
}

// Switches the point grid and adapts the rows to it. A hidden row keeps its binding, and its
// stored values are not cleared here.
void TForm_Ermittlung_Modernisierungspunkte::SetPunktrasterMethode(int Methode)
{
    if (Methode != 0)
        m_logik.SetPunktrasterMethode(Methode);
    // Fetched after the switch, so that title, captions and maxima belong to the newly selected
    // grid.
    const pktmod::Raster &r = m_logik.Raster();
    setWindowTitle(r.Titel);
    for (int i = 0; i < pktmod::kElemente; ++i) {
        Zeile &z = Zeilen[i];
        z.Beschriftung->setText(r.Zeilen[i].Beschriftung);
        z.Maximum->setText(QString::number(r.Zeilen[i].Maximum));
        for (QWidget *w : std::initializer_list<QWidget *> {z.Beschriftung, z.Maximum, z.d, z.u, z.Bemerkung}) {
            w->setVisible(r.Zeilen[i].Sichtbar);
            w->setEnabled(r.Zeilen[i].Sichtbar);
        }
    }
    Label_Oder->setVisible(r.Oder_Sichtbar);
}

// The note buttons are refreshed on showing rather than in the constructor, as they depend on the
// record's memo fields and need an active query.
void TForm_Ermittlung_Modernisierungspunkte::FormShow()
{
    TForm_StdDlg::FormShow();
    Aktualisiere_Notiz_Buttons();
    m_logik.Zeigen();
}

void TForm_Ermittlung_Modernisierungspunkte::Verlassen(pktmod::Element Element, bool d)
{
    // Must come before the logic runs, so that it works with the value just entered.
    qz::buildings::RND_Eingaben_Uebernehmen(m_geb);
    const std::optional<qz::buildings::modernisierung::Element> markieren = m_logik.Verlassen(Element, d);
    // Runs over all fields, so an earlier mark disappears as soon as the logic reports another
    // element or none. Both the d and the u field of the reported element turn red, not just the
    // one that was left.
    for (int i = 0; i < pktmod::kElemente; ++i)
        for (QLineEdit *e : {Zeilen[i].d, Zeilen[i].u})
            e->setStyleSheet(markieren && *markieren == i ? QStringLiteral("QLineEdit { background: #ffd0d0; }")
                                                          : QString());
}

void TForm_Ermittlung_Modernisierungspunkte::Bemerkung(pktmod::Element Element)
{
    // The title uses the caption currently on the label, so it follows the selected grid.
    qz::buildings::RND_Bemerkung_Bearbeiten(
        this, m_geb, QStringLiteral("Bemerkungen \"%1\"").arg(Zeilen[Element].Beschriftung->text()),
        QLatin1String(pktmod::Spalten_von(Element).memo), *Zeilen[Element].Bemerkung);
}

void TForm_Ermittlung_Modernisierungspunkte::Aktualisiere_Notiz_Buttons()
{
    data::Query &r = m_geb.IBQuery_RND_Bestimmung();
    qz::Dienste *d = m_geb.Dienste();
    // Without an active query or the services there is no memo field or database to consult, so
    // the buttons stay as they are.
    if (!r.isActive() || !d)
        return;
    // The elements are listed by name here, whereas the other loops run to kElemente. A new
    // element must be added to this list as well, or its button won't be refreshed on showing.
    for (pktmod::Element el : {pktmod::Dach, pktmod::Fenster, pktmod::Leitungen, pktmod::Heizung, pktmod::Aussenwaende,
                               pktmod::Modern_Baeder, pktmod::Baeder, pktmod::Innenausbau, pktmod::Grundriss})
        TForm_BRW_Anp_Memo::Notiz_Button_Aktualisieren(
            d->Datenbank, r.fieldByName(QLatin1String(pktmod::Spalten_von(el).memo)), *Zeilen[el].Bemerkung);
}

void TForm_Ermittlung_Modernisierungspunkte::done(int r)
{
    // Receives the result code before the base class finishes the dialog, so OK and cancel both
    // pass through here.
    qz::buildings::RND_Dialog_Beenden(m_geb, m_logik, r);
    TForm_StdDlg::done(r);
}
