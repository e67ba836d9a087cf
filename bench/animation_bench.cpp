#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/body_clips.h"
#include "platform/animation/body_rig.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace {

struct Quiet {
  Quiet() { platform::log::SetStderr(false); }
};

// Six characters as a prefab builds them, each doing something else: standing, walking,
// running, on the catwalk, celebrating and sitting.
struct Stage {
  platform::Engine engine;
  std::vector<platform::Animator*> animators;

  Stage() {
    auto character = std::make_unique<platform::SceneObject>("Character");
    auto* animator = character->AddComponent<platform::Animator>();
    platform::AddBodyStates(*animator);
    auto* model = character->AddChild(std::make_unique<platform::SceneObject>("Model"));
    platform::BuildBodySkeleton(*model);
    character->AddComponent<platform::BodyRig>()->Bind(*character);
    const struct {
      const char* state;
      float speed;
    } doing[] = {{"Move", 0.0f}, {"Move", 0.5f}, {"Move", 0.8f}, {"Strut", 0.7f}, {"Dance", 0.0f}, {"Sit", 0.0f}};
    for (const auto& d : doing) {
      auto* copy = engine.Instantiate(*character)->GetComponent<platform::Animator>();
      copy->Play(d.state);
      copy->SetFloat("Speed", d.speed);
      animators.push_back(copy);
    }
    engine.RunFrames(30);  // past the blends in
  }
};

}  // namespace

// The whole animation step of a frame for six rigged characters: every controller advances
// and evaluates its clip, every rig puts the pose on its bones.
static void BM_AnimationStepSixCharacters(benchmark::State& state) {
  Quiet quiet;
  Stage stage;
  auto& system = platform::AnimationSystem::Of(stage.engine);
  for (auto _ : state) {
    system.Step();
    benchmark::ClobberMemory();
  }
  state.counters["characters"] = static_cast<double>(stage.animators.size());
}
BENCHMARK(BM_AnimationStepSixCharacters);

// The same while every character is blending between two states.
static void BM_AnimationStepSixCharactersBlending(benchmark::State& state) {
  Quiet quiet;
  Stage stage;
  auto& system = platform::AnimationSystem::Of(stage.engine);
  for (auto* a : stage.animators) a->transitionTime = 1e9f;  // a blend that never ends
  for (auto* a : stage.animators) a->Play("Cheer");
  for (auto _ : state) {
    system.Step();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnimationStepSixCharactersBlending);

// One evaluation of each clip.
static void BM_EvaluateClip(benchmark::State& state) {
  const platform::AnimationClip& clip = *platform::BodyClips()[static_cast<size_t>(state.range(0))];
  platform::ClipInput input{1.3, 2.4, 0.7f};
  for (auto _ : state) {
    platform::BodyPose pose;
    clip.evaluate(input, pose);
    benchmark::DoNotOptimize(pose);
    input.time += 1.0 / 60;
    input.cycle += 0.03;
  }
  state.SetLabel(std::string(clip.name));
}
BENCHMARK(BM_EvaluateClip)->DenseRange(0, 15);
