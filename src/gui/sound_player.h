#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

namespace barvell::gui {

// Plays "ok.wav" / "error.wav" from the start folder when the file is there; a missing file or
// audio device stays silent.
class SoundPlayer : public QObject
{
    Q_OBJECT

  public:
    SoundPlayer(QString startFolder, QObject* parent = nullptr);
    void Play(const QString& fileName);

  private:
    QString m_startFolder;
    QSoundEffect* m_effect = nullptr;
};

} // namespace barvell::gui
