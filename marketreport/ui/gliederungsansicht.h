#pragma once

// The outline as the market report window shows it: the tree view over the
// outline's model, and beside it the editor of the focused entry (docked in
// the info panel) and the comment editor. Moving the focus closes the open
// editor (its comment taken into the entry, the entry saved) and opens the
// editor of the new entry.

#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/ui/editordienste.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QTreeView;
class QWidget;
class TForm_GMBEintragAllgemein;
class TFormRTFEingabe;

class Gliederungsansicht : public QObject
{
    Q_OBJECT
public:
    Gliederungsansicht(TInhaltsverzeichnis &Baum, QTreeView *Sicht, TFormRTFEingabe *RTF_Editor, QWidget *Info_Panel,
                       qz::gmb::Editordienste &Dienste, QObject *parent = nullptr);
    ~Gliederungsansicht() override;

    TInhaltsverzeichnis &Baum;
    QTreeView *Sicht;
    TFormRTFEingabe *RTF_Editor;
    QWidget *Info_Panel;

    TForm_GMBEintragAllgemein *Editor() const { return m_editor; }
    TInhaltsverzeichnis::Knoten *Fokus() const;
    void Baum_Change(const QModelIndex &Index);
    // The editor of the entry's type, docked in the info panel.
    void Editor_Oeffnen(TInhaltsverzeichnis::Knoten &K);
    // Takes the comment, saves the entry and frees the editor.
    void Editor_Schliessen();
    // A note in the place of the editor (none open), for example while the
    // report is written; the next editor takes its place.
    void Hinweis_Zeigen(const QString &Text);

private:
    qz::gmb::Editordienste &m_dienste;
    QPointer<TForm_GMBEintragAllgemein> m_editor;
    QPointer<QLabel> m_hinweis;
    TInhaltsverzeichnis::Knoten *m_offen = nullptr;
    bool m_wechsel = false;
    QString m_kommentar;
};
