/*
 * Ties the tree's current index to one docked editor at a time. A selection change runs through
 * Baum_Change, which closes the open editor, storing its entry, before it opens the one for the
 * new node. The open editor, its node and the comment text as first read back are kept between the
 * two calls, and closing relies on all three. A note shown in place of the editor uses the same
 * panel and the same closing path.
 */
#include "marketreport/ui/gliederungsansicht.h"

#include "core/qzexception.h"
#include "marketreport/entries/teintragnodedatastatistik.h"
#include "marketreport/ui/tform_gmbeintragtyp0.h"
#include "marketreport/ui/tform_gmbeintragtyp1.h"
#include "marketreport/ui/tform_gmbeintragtyp2.h"
#include "marketreport/ui/tform_gmbeintragtyp3.h"
#include "marketreport/ui/tform_gmbeintragtyp4.h"
#include "marketreport/ui/tformrtfeingabe.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

Gliederungsansicht::Gliederungsansicht(TInhaltsverzeichnis &Baum_, QTreeView *Sicht_, TFormRTFEingabe *RTF_Editor_,
                                       QWidget *Info_Panel_, qz::gmb::Editordienste &Dienste, QObject *parent)
    : QObject(parent)
    , Baum(Baum_)
    , Sicht(Sicht_)
    , RTF_Editor(RTF_Editor_)
    , Info_Panel(Info_Panel_)
    , m_dienste(Dienste)
{
    // The model has to be set before the connect below, because setModel gives the view a new
    // selection model and a connection to an earlier one would miss its changes.
    Sicht->setModel(&Baum);
    if (!Info_Panel->layout()) {
        auto *l = new QVBoxLayout(Info_Panel);
        l->setContentsMargins(0, 0, 0, 0);
    }
    RTF_Editor->setVisible(false);
    Info_Panel->setVisible(false);
    connect(Sicht->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { Baum_Change(i); });
    // a tree loaded anew has no editor any more
    connect(&Baum, &QAbstractItemModel::modelAboutToBeReset, this, [this] { Editor_Schliessen(); });
}

Gliederungsansicht::~Gliederungsansicht() = default;

TInhaltsverzeichnis::Knoten *Gliederungsansicht::Fokus() const
{
    return Baum.Knoten_von(Sicht->currentIndex());
}

void Gliederungsansicht::Baum_Change(const QModelIndex &Index)
{
    TInhaltsverzeichnis::Knoten *k = Baum.Knoten_von(Index);
    if (!k) {
        Editor_Schliessen();
        return;
    }
    // A focus change that arrives while a switch is running is ignored, and choosing the node
    // already being edited keeps its editor and unsaved input.
    if (m_wechsel || (m_editor && m_offen == k))
        return;
    m_wechsel = true;
    try {
        Editor_Schliessen();
        Editor_Oeffnen(*k);
    } catch (...) {
        // Without this reset a failed save or open would leave the flag set, and every later
        // change to another node would be ignored.
        m_wechsel = false;
        throw;
    }
    m_wechsel = false;
}

void Gliederungsansicht::Editor_Oeffnen(TInhaltsverzeichnis::Knoten &K)
{
    if (m_editor)
        throw qz::Exception(QStringLiteral("Es ist bereits ein aktiver Eintrag vorhanden."));
    TEintragNodeData *e = K.Eintrag.get();
    TForm_GMBEintragAllgemein *f = nullptr;
    switch (e->Get_Typ()) {
    case 1: f = new TForm_GMBEintragTyp1(m_dienste, Info_Panel); break;
    case 2: f = new TForm_GMBEintragTyp2(m_dienste, Info_Panel); break;
    case 3: f = new TForm_GMBEintragTyp3(m_dienste, Info_Panel); break;
    case 4: f = new TForm_GMBEintragTyp4(m_dienste, Info_Panel); break;
    // Any type outside 1 to 4 gets the plain editor, which takes no services.
    default: f = new TForm_GMBEintragTyp0(Info_Panel); break;
    }
    if (auto *s = dynamic_cast<TEintragNodeDataStatistik *>(e)) {
        // the entry computes for the report's years
        if (s->Jahr_Ist_Null() || s->Get_Jahr() != Baum.Get_Jahr() || s->Anzahl_Ist_Null()
            || s->Get_Anzahl() != Baum.Get_Anzahl()) {
            s->Set_Jahr(Baum.Get_Jahr());
            s->Set_Anzahl(Baum.Get_Anzahl());
        }
    }
    if (Baum.GAAKennung_Gesetzt())
        f->Set_GAAKennung(Baum.Get_GAAKennung());
    else
        f->Keine_GAAKennung();
    f->Set_Eintrag(e);
    // The callback holds a reference to the node, so it must not outlive it; Editor_Schliessen
    // drops it.
    f->OnEintragGeaendert = [this, &K] { Baum.Eintrag_Neu_Zeichnen(K); };
    Info_Panel->layout()->addWidget(f);
    m_editor = f;
    m_offen = &K;
    RTF_Editor->Set_RTF_Text(e->Beschreibung());
    // the comment as the editor writes it back unchanged
    m_kommentar = RTF_Editor->Get_RTF_Text();
    RTF_Editor->Set_Typ(e->Get_Typ());
    RTF_Editor->Set_Untertyp(e->Untertyp_Ist_Null() ? 0 : e->Get_Untertyp());
    RTF_Editor->setVisible(true);
    Info_Panel->setVisible(true);
    f->show();
    // the comment box gives way so that the editor has its designed height
    if (auto *teiler = qobject_cast<QSplitter *>(Info_Panel->parentWidget()); teiler && teiler->count() == 2) {
        const QList<int> jetzt = teiler->sizes();
        const int gesamt = jetzt.value(0) + jetzt.value(1);
        const int kommentar = teiler->widget(1)->minimumSizeHint().height();
        // With panes of 200 and 400, a hint of 350 and a comment minimum of 100, this gives
        // min(350, 500) = 350 and the panes become 350 and 250. The upper pane is only ever
        // enlarged here.
        const int oben = std::min(f->sizeHint().height(), gesamt - kommentar);
        if (gesamt > 0 && oben > jetzt.value(0))
            teiler->setSizes({oben, gesamt - oben});
    }
}

void Gliederungsansicht::Hinweis_Zeigen(const QString &Text)
{
    Editor_Schliessen();
    if (!m_hinweis) {
        m_hinweis = new QLabel(Info_Panel);
        m_hinweis->setObjectName(QStringLiteral("Lb_Hinweis"));
        m_hinweis->setAlignment(Qt::AlignCenter);
        m_hinweis->setWordWrap(true);
        Info_Panel->layout()->addWidget(m_hinweis);
    }
    m_hinweis->setText(Text);
    m_hinweis->show();
    // Needed again even for an existing label, since Editor_Schliessen above has hidden the panel.
    Info_Panel->setVisible(true);
}

void Gliederungsansicht::Editor_Schliessen()
{
    if (m_hinweis)
        m_hinweis->hide();
    RTF_Editor->setVisible(false);
    Info_Panel->setVisible(false);
    if (!m_editor)
        return;
    TForm_GMBEintragAllgemein *f = m_editor;
    TEintragNodeData *e = f->Get_Eintrag();
    // Cleared before the form is closed, so that a nested call finds no editor and returns early.
    m_editor = nullptr;
    m_offen = nullptr;
    f->OnEintragGeaendert = nullptr;
    f->close();
    if (e) {
        const QString text = RTF_Editor->Get_RTF_Text();
        // The first test skips text the user left alone, even if the editor rewrote its RTF on
        // loading; the second skips text equal to what the entry already holds.
        if (text != m_kommentar && text != e->Beschreibung())
            e->Set_Beschreibung(text);
    }
    delete f;
    // The entry belongs to its node, not to the form, so it is still there after the delete. If
    // saving throws, the form is already gone and the members are clear.
    if (e)
        e->Speichern();
}
