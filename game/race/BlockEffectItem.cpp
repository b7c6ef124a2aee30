/*
 * Plays the sounds of a breakable piece: its block type picks a clip name, loaded from "Sound/"
 * and played on the AudioSource found in Awake. Without a source, name or clip, nothing plays.
 */
#include "game/race/BlockEffectItem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/app/AssetManager.h"

void BlockEffectItem::Awake() { _audioSource = GetComponent<eng::AudioSource>(); }

std::string BlockEffectItem::GetBlockDestroySoundName(BlockType blockType) {
    switch (blockType) {
    case BlockType::Wood: return "wood_destroy";
    case BlockType::Rock: return "stone_destroy";
    }
    // No default above, so a new type without a case can draw a compiler warning; an outside value
    // ends here.
    return "";
}

std::string BlockEffectItem::GetBlockDrillSoundName(BlockType blockType) {
    switch (blockType) {
    case BlockType::Wood: return "wood_drill";
    case BlockType::Rock: return "stone_drill";
    }
    return "";
}

void BlockEffectItem::PlayBlockDestroySound() {
    auto* source = _audioSource.Get();
    const std::string name = GetBlockDestroySoundName(blockType);
    if (!source || name.empty()) return;
    if (auto clip = AssetManager::Load<eng::AudioClip>("Sound/" + name)) source->PlayOneShot(clip);
}

void BlockEffectItem::PlayBlockDrillSound() {
    auto* source = _audioSource.Get();
    // Lets a caller ask repeatedly while drilling without restarting the loop. Any other clip the
    // source reports as playing also holds the drill sound back.
    if (!source || source->IsPlaying()) return;
    const std::string name = GetBlockDrillSoundName(blockType);
    if (name.empty()) return;
    auto clip = AssetManager::Load<eng::AudioClip>("Sound/" + name);
    if (!clip) return;
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
}
