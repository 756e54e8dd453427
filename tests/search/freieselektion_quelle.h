#pragma once

// The free selection as its readers see it, without windows: per page a
// map of control texts, check states, selections, lists, labels and tags.
// A page that was never filled does not exist.

#include "search/engine/freieselektion.h"

#include <QMap>
#include <QSet>

#include <map>

namespace qz::test {

struct FS_Testseite : qz::search::Kriterienquelle {
    QMap<QString, QString> texte;
    QMap<QString, int> kaesten; // check boxes: 0, 1; missing ones are grayed
    QSet<QString> markiert;
    QMap<QString, int> indizes;
    QMap<QString, QStringList> listen, schluessel;
    QSet<QString> verborgen;
    QMap<QString, QString> beschriftungen;
    QMap<QString, int> tags;
    QMap<QString, int> karten;

    QString Text(const QString &n) const override { return texte.value(n); }
    int Status(const QString &n) const override { return kaesten.value(n, 2); }
    bool Markiert(const QString &n) const override { return markiert.contains(n); }
    int Index(const QString &n) const override { return indizes.value(n, -1); }
    QStringList Eintraege(const QString &n) const override { return listen.value(n); }
    QStringList Schluessel(const QString &n) const override { return schluessel.value(n); }
    bool Sichtbar(const QString &n) const override { return !verborgen.contains(n); }
    QString Beschriftung(const QString &n) const override { return beschriftungen.value(n); }
    int Tag(const QString &n) const override { return tags.value(n); }
    int Karte(const QString &n) const override { return karten.value(n, -1); }

    // A text and the pick list whose items it names.
    void liste(const QString &Name, const QStringList &Texte, const QStringList &Keys)
    {
        listen[Name] = Texte;
        schluessel[Name] = Keys;
    }
};

struct FS_Testquelle : qz::search::FreieSelektion_Quelle {
    std::map<qz::search::FS_Seite, FS_Testseite> seiten;

    const qz::search::Kriterienquelle *Seite(qz::search::FS_Seite s) const override
    {
        const auto it = seiten.find(s);
        return it == seiten.end() ? nullptr : &it->second;
    }
    FS_Testseite &operator[](qz::search::FS_Seite s) { return seiten[s]; }
};

} // namespace qz::test
