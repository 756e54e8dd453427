/*
 * Translates between the criteria widgets and the texts and indexes that search profiles store.
 * Each method tries the widget classes it knows by cast and signals a foreign widget through
 * nullopt or false, except Index_Setzen, which ignores it. Suchkomponenten_Installieren registers
 * one static instance whose address stays valid for the rest of the run.
 */
#include "search/ui/suchprofil_komponenten.h"

#include "core/utilsstrings.h"
#include "search/profiles/suchkomponenten.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QCheckBox>
#include <QComboBox>

namespace qz::search {

namespace {

class Widget_Suchkomponenten final : public Suchkomponenten
{
public:
    std::optional<QString> Wert(const QObject *k) const override
    {
        if (const auto *e = qobject_cast<const TQZ_SearchEdit *>(k))
            return e->text();
        if (const auto *c = qobject_cast<const QCheckBox *>(k)) {
            switch (c->checkState()) {
            case Qt::Checked: return QStringLiteral("Ja");
            case Qt::Unchecked: return QStringLiteral("Nein");
            // A greyed box has an empty value, which differs from nullopt: the widget is known but
            // sets no criterion.
            case Qt::PartiallyChecked: return QString();
            }
        }
        return std::nullopt;
    }

    bool Wert_Setzen(QObject *k, const QString &w) const override
    {
        if (auto *e = qobject_cast<TQZ_SearchEdit *>(k)) {
            // A locked edit keeps its text, yet the method returns true, since the widget was
            // recognised.
            if (e->AllowLoad)
                e->setText(w);
            return true;
        }
        if (auto *c = qobject_cast<QCheckBox *>(k)) {
            // Grey is set first, so a text that is neither yes nor no leaves the box grey instead
            // of keeping its earlier state.
            c->setCheckState(Qt::PartiallyChecked);
            const QString v = Vergleichsform(w);
            if (v == QLatin1String("JA"))
                c->setCheckState(Qt::Checked);
            else if (v == QLatin1String("NEIN"))
                c->setCheckState(Qt::Unchecked);
            return true;
        }
        return false;
    }

    std::optional<int> Index(const QObject *k) const override
    {
        if (const auto *c = qobject_cast<const QComboBox *>(k))
            return c->currentIndex();
        return std::nullopt;
    }

    void Index_Setzen(QObject *k, int i) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(k))
            c->setCurrentIndex(i);
    }
};

} // namespace

void Suchkomponenten_Installieren()
{
    static const Widget_Suchkomponenten zugang;
    Suchkomponenten::Installieren(&zugang);
}

} // namespace qz::search
