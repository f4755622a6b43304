/*
 * Checks sequences by stepping a World and comparing positions, callback order and durations with
 * values worked out by hand. A test builds a timeline from Append, Join, Insert and callbacks,
 * plays it with Run or single steps, and reads the targets in between. Many nested tweens are set
 * to Linear so that the expected values are plain fractions; one without an ease of its own
 * follows OutQuad. The steps are powers of two, so a boundary such as 0.5 s is hit exactly and can
 * be compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

using namespace Platform;

namespace {

using TweenTesting::Swatch;

// Googletest builds a new fixture for each test, so the world and the events list start out empty
// every time.
class SequenceTest : public TweenTesting::Fixture {
protected:
    SequenceTest() : Fixture(99) {}
    std::vector<std::string> events;
};

}  // namespace

// The timeline is A from 0 to 1, B joined to it from 0 to 0.5, D inserted from 0.25 to 0.75, and C
// appended from 1 to 1.5. Insert leaves the end where it was, so the appended callback lands at
// 1.5.
TEST_F(SequenceTest, AppendJoinInsertAndCallbacksFollowTheTimeline) {
    Transform& t = Make();
    // The label is captured by value because the returned callback runs long after this call has
    // ended.
    auto note = [this](std::string s) { return [this, s] { events.push_back(s); }; };
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnStart(note("A start")).OnComplete(note("A end")))
        .Join(Tweens::Scale(t, 2, 0.5f).SetEase(Ease::Linear).OnComplete(note("B end")))
        .Append(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear).OnStart(note("C start")).OnComplete(note("C end")))
        .Insert(0.25f,
                Tweens::LocalMoveZ(t, 1, 0.5f).SetEase(Ease::Linear).OnStart(note("D start")).OnComplete(note("D end")))
        .AppendCallback(note("callback"))
        .InsertCallback(0.5f, note("half"))
        .OnComplete(note("sequence end"));
    EXPECT_EQ(seq.Duration(), 1.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the nested tweens belong to the sequence

    Run(0.25f);
    EXPECT_EQ(t.localPosition, Vector3(0.25f, 0, 0));  // D starts exactly now
    EXPECT_EQ(t.localScale, Vector3(1.5f));
    Run(0.25f);
    EXPECT_EQ(t.localPosition, Vector3(0.5f, 0, 0.5f));
    EXPECT_EQ(t.localScale, Vector3(2));
    Run(0.5f);
    EXPECT_EQ(t.localPosition, Vector3(1, 0, 1));  // C has not moved yet
    Run(0.25f);
    EXPECT_EQ(t.localPosition, Vector3(1, 0.5f, 1));
    EXPECT_TRUE(seq.IsActive());
    Run(0.25f);
    EXPECT_EQ(t.localPosition, Vector3(1, 1, 1));
    EXPECT_FALSE(seq.IsActive());
    // Events that share a time have a fixed order: at 0.5 B ends before the inserted callback, at
    // 1 A ends before C starts, and at 1.5 C ends first, then the appended callback, then the
    // sequence.
    const std::vector<std::string> want = {"A start", "D start", "B end", "half",     "D end",
                                           "A end",   "C start", "C end", "callback", "sequence end"};
    EXPECT_EQ(events, want);
}

TEST_F(SequenceTest, FloatingAmountMovesFadesInAndOutUnderTheSequenceEase) {
    GameObject* copy = GameObject::Create("incomeFX");
    auto* text = copy->AddComponent<Swatch>();
    text->c.a = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveY(copy->transform(), 0.5f, 2))
        .Insert(0, Tweens::Fade(*text, 1, 0.2f))
        .Insert(1.5f, Tweens::Fade(*text, 0, 0.36f))
        .SetEase(Ease::OutCirc)
        .OnComplete([&] { world.Destroy(copy); });
    // The raw pointer cannot tell whether the object still exists; the Ref turns false once it is
    // gone.
    Ref<GameObject> alive(copy);
    EXPECT_EQ(seq.Duration(), 2.0f);
    // After 1/16 s of 2 s, OutCirc(0.03125) is about 0.25, which puts the sequence at about 0.5 s.
    // The fade in, over at 0.2 s, is already done.
    Run(0.0625f);
    EXPECT_GT(text->c.a, 0.5f);  // the fast start of OutCirc
    Run(0.9375f);
    // One real second in, the sequence is at OutCirc(0.5) x 2 = 1.73 s: the fade out runs from 1.
    const float at = Easing::Evaluate(Ease::OutCirc, 0.5f) * 2;
    EXPECT_NEAR(copy->transform().localPosition.y, 0.5f * Easing::Evaluate(Ease::OutQuad, at / 2), 1e-4f);
    EXPECT_NEAR(text->c.a, 1 - Easing::Evaluate(Ease::OutQuad, (at - 1.5f) / 0.36f), 1e-4f);
    // This reaches 2 s exactly, so OnComplete runs and destroys the object within the last step.
    Run(1);
    EXPECT_FALSE(alive);
}

TEST_F(SequenceTest, SequenceEaseWarpsTheTimeOfItsTweens) {
    Transform& t = Make();
    Sequence seq = Tweens::NewSequence();
    // The nested move is Linear, so x equals the eased sequence time: half way through, InCubic
    // gives 0.125.
    seq.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear)).SetEase(Ease::InCubic);
    for (float at : {0.25f, 0.5f, 0.75f}) {
        Run(0.25f);
        EXPECT_NEAR(t.localPosition.x, at * at * at, 1e-6f);
    }
}

// The three callbacks are the first move's, the appended one and the sequence's own. None is due
// at 0.25 s, so the count comes from Complete alone.
TEST_F(SequenceTest, CompleteRunsNestedCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {true, false}) {
        SCOPED_TRACE(withCallbacks);
        Transform& t = Make();
        int calls = 0;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::LocalMoveX(t, 1, 1).OnComplete([&] { ++calls; }))
            .AppendCallback([&] { ++calls; })
            .Append(Tweens::LocalMoveY(t, 1, 1))
            .OnComplete([&] { ++calls; })
            .SetTarget(&t);
        world.Step(0.25f);
        // The nested tweens are the sequence's: only the sequence answers for its target.
        EXPECT_EQ(Tweens::Complete(&t, withCallbacks), 1);
        EXPECT_EQ(t.localPosition, Vector3(1, 1, 0));
        EXPECT_EQ(calls, withCallbacks ? 3 : 0);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, KillStopsTheWholeTimeline) {
    Transform& t = Make();
    int calls = 0;
    // The handle is kept to show that it still refers to the tween after Append, but can no longer
    // control it.
    TweenHandle inner = Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear);
    Sequence seq = Tweens::NewSequence();
    seq.Append(inner).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
    Run(0.5f);
    EXPECT_FALSE(inner.Kill());  // nested: controlled by its sequence
    EXPECT_TRUE(seq.Kill());
    Run(1);
    EXPECT_EQ(t.localPosition.x, 0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(inner.IsActive());
}

// The sequence keeps its full length when one target vanishes: the other move and OnComplete go on
// as planned, and nothing is logged.
TEST_F(SequenceTest, DestroyedNestedTargetIsSkippedQuietly) {
    LogCapture log;
    GameObject* doomed = GameObject::Create("doomed");
    Transform& keeper = Make("keeper");
    bool done = false;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(doomed->transform(), 1, 1)).Join(Tweens::LocalMoveX(keeper, 1, 1)).OnComplete([&] {
        done = true;
    });
    Run(0.25f);
    world.Destroy(doomed);
    Run(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(keeper.localPosition.x, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBack) {
    struct Case {
        LoopType type;
        Vector3 atQuarterPastOne, atEnd;
    };
    // Two half-second moves; at 1.25 s the second loop is 0.25 s in (forward) or 0.75 s in (backward).
    for (const Case& c :
         {Case{LoopType::Restart, {0.5f, 0, 0}, {1, 1, 0}}, Case{LoopType::Yoyo, {1, 0.5f, 0}, {0, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform& t = Make();
        int callbacks = 0;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
            .Append(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type);
        EXPECT_EQ(seq.Duration(), 2.0f);
        Run(1.25f);
        EXPECT_EQ(t.localPosition, c.atQuarterPastOne);
        Run(0.75f);
        EXPECT_EQ(t.localPosition, c.atEnd);
        EXPECT_FALSE(seq.IsActive());
        // The callback sits at the end of a loop. Restart passes it going forward twice; Yoyo
        // passes it once, and the way back does not fire it again.
        EXPECT_EQ(callbacks, c.type == LoopType::Restart ? 2 : 1);
    }
}

TEST_F(SequenceTest, NestedSequencesAndIntervals) {
    Transform& t = Make();
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear)).AppendInterval(0.25f);
    Sequence outer = Tweens::NewSequence();
    std::vector<float> at;
    // The inner sequence fills 0 to 0.75 including its interval, the delay runs to 1 and the move
    // to 1.25.
    outer.InsertCallback(0, [&] { at.push_back(outer.Elapsed()); })
        .Append(inner)
        .Append(Tweens::LocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f))
        .AppendCallback([&] { at.push_back(outer.Elapsed()); });
    EXPECT_EQ(outer.Duration(), 1.25f);
    Run(0.75f);
    EXPECT_EQ(t.localPosition, Vector3(1, 0, 0));
    Run(0.375f);  // the nested delay counts as a gap on the timeline
    EXPECT_EQ(t.localPosition, Vector3(1, 0.5f, 0));
    Run(0.125f);
    EXPECT_EQ(t.localPosition, Vector3(1, 1, 0));
    // Elapsed in a callback is the time of the whole step, not the callback's own place: the one
    // at 0 sees 0.0625.
    EXPECT_EQ(at, (std::vector<float>{0.0625f, 1.25f}));
}

// A refused Append leaves the sequence as it was, which the durations show: second stays at 0 and
// first stays at 1.
TEST_F(SequenceTest, StartedSequenceOrUsedTweenCannotBeAdded) {
    LogCapture log;
    Transform& t = Make();
    TweenHandle a = Tweens::LocalMoveX(t, 1, 1);
    Sequence first = Tweens::NewSequence();
    first.Append(a);
    Sequence second = Tweens::NewSequence();
    second.Append(a);  // already in `first`
    EXPECT_EQ(second.Duration(), 0);
    first.Append(first);  // itself
    // One step is enough to start the sequence, and from then on its timeline is closed.
    world.Step(0.0625f);
    first.Append(Tweens::LocalMoveY(t, 1, 1));  // too late
    EXPECT_EQ(first.Duration(), 1);
    EXPECT_TRUE(log.Contains("in no other sequence"));
    EXPECT_TRUE(log.Contains("cannot contain itself"));
    EXPECT_TRUE(log.Contains("has started"));
}

TEST_F(SequenceTest, ReleaseAnimationCanBeStoppedAndRestarted) {
    // A button face springs back: anchored heights and colour together, stopped by a new press.
    float face = 0, shadow = 0;
    auto* tint = GameObject::Create("face")->AddComponent<Swatch>();
    tint->c = {0.5f, 0.5f, 0.5f, 1};
    auto release = [&] {
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::To([&] { return face; }, [&](float v) { face = v; }, 6.0f, 0.1f))
            .Join(Tweens::Color(*tint, {1, 0, 0, 1}, 0.1f))
            .Join(Tweens::To([&] { return shadow; }, [&](float v) { shadow = v; }, -4.0f, 0.05f))
            .SetEase(Ease::OutSine);
        return s;
    };
    Sequence tween = release();
    world.Step(1.0f / 32);
    tween.Kill();
    const float held = face;
    world.Step(1.0f / 32);
    EXPECT_EQ(face, held);
    EXPECT_GT(held, 0);
    // Only face is reset. The shadow starts again from where the killed sequence left it, since
    // its getter supplies the start, and still has to end on -4.
    face = 0;
    tween = release();
    // Four steps of 1/32 s make 0.125 s, just past the 0.1 s length, so the values must be the
    // exact ends.
    Run(0.125f, 1.0f / 32);
    EXPECT_EQ(face, 6);
    EXPECT_EQ(shadow, -4);
    EXPECT_EQ(tint->c, Platform::Color(1, 0, 0, 1));
}
