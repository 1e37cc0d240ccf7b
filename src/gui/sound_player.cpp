/*
 * Plays a named file from the start folder through one lazily created sound effect, returning
 * silently when the file is absent.
 */
#include "gui/sound_player.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace barvell::gui {

SoundPlayer::SoundPlayer(QString startFolder, QObject* parent)
    : QObject(parent), m_startFolder(std::move(startFolder))
{
}

void SoundPlayer::Play(const QString& fileName)
{
    const QString path = QDir(m_startFolder).filePath(fileName);
    if (!QFileInfo::exists(path))
        return;
    // Created once and parented to this object; later calls only change its source.
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
}

} // namespace barvell::gui
