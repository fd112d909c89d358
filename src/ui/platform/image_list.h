// The image list that the data list and the details list share: one 16 x 16 icon appended per
// inserted data row. An icon's index is the row's identity, so indices are never reused until
// the whole list is emptied.
#pragma once

#include <QIcon>
#include <QList>

class ImageList {
public:
    static constexpr int kIconSize = 16;

    int Add(const QIcon& icon);  // the new icon's index
    QIcon At(int nImage) const { return m_arrIcons.value(nImage); }
    int Count() const { return static_cast<int>(m_arrIcons.size()); }
    void RemoveAll() { m_arrIcons.clear(); }

private:
    QList<QIcon> m_arrIcons;
};
