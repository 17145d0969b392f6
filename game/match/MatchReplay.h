#pragma once
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/common/Singleton.h"
#include "game/match/Replay.h"

class InputControl;

// Records every match, or plays one back. It starts first in the match scene: it seeds the random
// source and the fixed-step clock (from the recording when playing back), so the match that
// follows is the same for the same frames and controls. Recording writes the file when the match
// is finished; playing back presses the recorded controls at the point of the frame where they
// were pressed and, once the frames run out, compares the end with the recorded one.
class MatchReplay : public Singleton<MatchReplay> {
  public:
    int ExecutionOrder() const override { return -1000; }
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // The next match loaded plays this replay back instead of being played.
    static void PlayNext(replay::Replay replay);
    // The choices the replay's match started from, put back in the store and the catalogue.
    static void ApplyChoices(const replay::Header& header);
    // Where replays are written; the data folder's "replays" unless set (empty: nowhere).
    static std::string Folder();
    static void SetFolder(std::optional<std::string> folder);
    // The file the last finished match was written to.
    static const std::string& LastSaved();
    // Forgets the staged replay, the fast-forward, the folder set and the last file (tests).
    static void ResetRunState();
    // The game version written into replays and required of them.
    static std::string GameVersion();

    // The time step the next frame must have: the recorded one while a replay is staged or
    // playing, else `real`.
    static float NextDelta(float real);
    static bool IsPlayingBack();
    // Fast-forward while a replay plays: the toggle, or Space held.
    static constexpr int FAST_FORWARD = 4;
    static void ToggleFastForward();
    static bool FastForward();
    static int FramesPerTick();

    // Called by the controls when a press acts, so that it is recorded.
    static void NoteKick(int side);
    static void NoteSkill(int side, int slot);
    // Where the frame is, for the presses noted now.
    static void EnterPhase(replay::Source phase);
    // The recorded presses of this frame for a side that acted at `phase` (playback only).
    static bool KickAt(int side, replay::Source phase);
    static int SkillAt(int side, replay::Source phase);

    bool playingBack() const { return m_Playback; }
    bool done() const { return m_Done; }
    // After playback: the recorded end and the one the replay reached.
    const replay::Outcome& expected() const { return m_Replay.header.outcome; }
    const replay::Outcome& reached() const { return m_Reached; }
    const replay::Replay& record() const { return m_Replay; }
    uint64_t seed() const { return m_Replay.header.seed; }
    size_t frame() const { return m_Frame; }

  private:
    replay::Outcome Measure() const;
    void NoteGoals();
    void Press(int side, replay::Source phase);
    InputControl* InputOf(int side) const;

    replay::Replay m_Replay;
    bool m_Playback = false;
    bool m_Done = false;
    bool m_Started = false;
    size_t m_Frame = 0;
    uint16_t m_Presses[2]{};
    int m_SeenScore[2]{};
    replay::Outcome m_Reached;
};
