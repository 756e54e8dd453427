#pragma once

// The two trees of the field-selection dialogs: sub-markets and object
// types beside the masks and their extendable selection fields, with their
// controllers, tool-bar actions and group boxes.

#include <QObject>

#include <memory>

class QGroupBox;
class QLabel;
class QToolBar;
class QTreeView;

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::dbwart {

class TKnotenbaum;
namespace FeldauswahlBaumklasse {
class TObjektartenBaumklasse;
class TFeldauswahlBaumklasse;
} // namespace FeldauswahlBaumklasse

class TFeldauswahlBaeume : public QObject
{
    Q_OBJECT
public:
    // The field group carries the yellow note above its tree.
    TFeldauswahlBaeume(QObject *eigner, const QString &hinweis);
    ~TFeldauswahlBaeume() override;

    // Builds both trees for a user: with the rights (fields of kind 6 and
    // the land's place and street) or for the export (kind 6).
    void Aufbauen(fb::Database &db, fb::Transaction &tr, int benutzer, bool rechte);
    // Unbinds the filter, frees the controllers and empties the trees.
    void Leeren();

    TKnotenbaum *Teilmaerkte, *Felder;
    QTreeView *VST_Teilmarkt, *VST_Feldauswahl;
    QGroupBox *TeilmarktGruppe, *FeldGruppe;
    std::unique_ptr<FeldauswahlBaumklasse::TObjektartenBaumklasse> TmKlasse;
    std::unique_ptr<FeldauswahlBaumklasse::TFeldauswahlBaumklasse> FeldKlasse;

private:
    void sichtbarkeit();
};

// The yellow note of the tool's dialogs.
QLabel *Hinweisfeld(const QString &text);

} // namespace qz::dbwart
