#pragma once

// Controls of the settings pages bound to the reader/writer pairs of the
// module settings: each page declares its rows as a table, builds them
// with the helpers below and loads and stores them in one loop each.

#include "core/tmodulspezifische_einstellungen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <span>
#include <vector>

namespace qz {

using ModulTextLesen = QString (TModulspezifische_Einstellungen::*)() const;
using ModulTextSchreiben = void (TModulspezifische_Einstellungen::*)(const QString &);
using ModulSchalterLesen = bool (TModulspezifische_Einstellungen::*)() const;
using ModulSchalterSchreiben = void (TModulspezifische_Einstellungen::*)(bool);

// One edit of a page table: caption, object name of the edit, accessor pair.
struct TextZeile {
    const char *caption;
    const char *name;
    ModulTextLesen lesen;
    ModulTextSchreiben schreiben;
};

// One check box of a page table.
struct SchalterZeile {
    const char *caption;
    const char *name;
    ModulSchalterLesen lesen;
    ModulSchalterSchreiben schreiben;
};

class Zugangsfelder
{
public:
    void bindText(QLineEdit *edit, ModulTextLesen lesen, ModulTextSchreiben schreiben)
    {
        m_texte.push_back({edit, lesen, schreiben});
    }
    void bindSchalter(QCheckBox *box, ModulSchalterLesen lesen, ModulSchalterSchreiben schreiben)
    {
        m_schalter.push_back({box, lesen, schreiben});
    }

    // One "caption: edit" row per table row, appended to the form.
    QList<QLineEdit *> baueTexte(QFormLayout *form, std::span<const TextZeile> zeilen)
    {
        QList<QLineEdit *> edits;
        for (const TextZeile &z : zeilen) {
            auto *edit = new QLineEdit(form->parentWidget());
            edit->setObjectName(QString::fromUtf8(z.name));
            form->addRow(QString::fromUtf8(z.caption), edit);
            bindText(edit, z.lesen, z.schreiben);
            edits << edit;
        }
        return edits;
    }
    QList<QCheckBox *> baueSchalter(QFormLayout *form, std::span<const SchalterZeile> zeilen)
    {
        QList<QCheckBox *> boxen;
        for (const SchalterZeile &z : zeilen) {
            auto *box = new QCheckBox(QString::fromUtf8(z.caption), form->parentWidget());
            box->setObjectName(QString::fromUtf8(z.name));
            form->addRow(box);
            bindSchalter(box, z.lesen, z.schreiben);
            boxen << box;
        }
        return boxen;
    }

    void laden(const TModulspezifische_Einstellungen &m) const
    {
        for (const Text &t : m_texte)
            t.edit->setText((m.*t.lesen)());
        for (const Schalter &s : m_schalter)
            s.box->setChecked((m.*s.lesen)());
    }
    // Writes every bound value, visible or not.
    void speichern(TModulspezifische_Einstellungen &m) const
    {
        for (const Text &t : m_texte)
            (m.*t.schreiben)(t.edit->text());
        for (const Schalter &s : m_schalter)
            (m.*s.schreiben)(s.box->isChecked());
    }

private:
    struct Text {
        QLineEdit *edit;
        ModulTextLesen lesen;
        ModulTextSchreiben schreiben;
    };
    struct Schalter {
        QCheckBox *box;
        ModulSchalterLesen lesen;
        ModulSchalterSchreiben schreiben;
    };
    std::vector<Text> m_texte;
    std::vector<Schalter> m_schalter;
};

} // namespace qz
