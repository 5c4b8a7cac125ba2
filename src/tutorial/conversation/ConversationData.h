#pragma once

#include "ui/localization/LocalizedUiText.h"
#include "ui/panels/PanelData.h"
#include "utility/Enum.h"

// What designers write for the story: conversations, made of speeches, made of lines.
namespace Game
{
class FrameData;
class PointerData;
struct FadeAnimData;

enum class EConversationFormat
{
    Direct, // two large portraits take turns
    Chat,   // small portraits come and go
    Free,   // one person slides in with a hint
    Comics
};
ENUM_NAMES(EConversationFormat, Direct, Chat, Free, Comics)

enum class ETutorialType
{
    Monolog,
    Dialog
};
ENUM_NAMES(ETutorialType, Monolog, Dialog)

class PersonData : public WindowedDataAsset
{
public:
    DESCRIBED(PersonData);

    // Tells the speakers of a dialogue apart.
    std::string nameKey;
    std::string rankKey;
    std::string titleKey;
    Engine::Lazy<Engine::Sprite> fullHeightAvatarSprite;
    Engine::Lazy<Engine::Sprite> messageAvatarSprite;
    Engine::AssetRef<RelationLevel> relationLevel;
    LocalizedText nameLocal;
    LocalizedText rankLocal;
    LocalizedText titleLocal;
};

class SpeakerData : public WindowedDataAsset
{
public:
    DESCRIBED(SpeakerData);

    Engine::AssetRef<PersonData> person;
    // Where the person stands: the portraits have their places in the scene, so nothing reads it.
    Engine::AssetRef<PositionData> personPosition;
    // Of a hint's message panel.
    Engine::AssetRef<PositionData> messagePosition;
};

// One line. In content it is the key of its text.
struct ReplicaData
{
    DESCRIBED(ReplicaData);

    LocalizedText replicaLocal;
    // A line may be noted as a comic's, with its picture; pages show their speech's picture, so nothing reads these.
    bool isComicsReplic = false;
    Engine::Lazy<Engine::Sprite> sprite;
    LocalizedSprite spriteLocal;
};

// One person says some lines, each of which waits for a tap.
struct SpeechData
{
    DESCRIBED(SpeechData);

    Engine::AssetRef<SpeakerData> speaker;
    std::vector<ReplicaData> replicList;
    // For how many seconds it takes two taps to close a comic page.
    float timer = 0;
    // The comic page, or a picture beside a hint.
    Engine::Lazy<Engine::Sprite> sprite;
    // A page fades with the comic's own settings, so this is kept for the writers only.
    Engine::AssetRef<FadeAnimData> fadeData;
};

class ConversationData : public WindowedDataAsset
{
public:
    DESCRIBED(ConversationData);

    // Both must agree with the tutorial's lists as TutorialStepData::Validate sets them. Hints are looked up by the
    // name.
    std::string Name;
    bool isHaveDependensStep = false;

    bool isCommonBlackBackGround = false;
    bool isStartRight = false;
    bool isNeedPause = false;
    // How much the whole screen, its upper half and its lower half are dimmed.
    float mainBackAlpha = 0;
    float topBackAlpha = 0;
    float bottomBackAlpha = 0;

    ETutorialType conversationType = ETutorialType::Monolog;
    EConversationFormat conversationFormat = EConversationFormat::Direct;
    std::vector<SpeechData> speechList;
    // A writer's note of what follows; the tutorial's lists decide that, so nothing reads it.
    Engine::AssetRef<ConversationData> nextConversation;

    // For a hint: the large portrait, and an OK button that is ready after `timer` seconds.
    bool isFullAvatar = false;
    bool isWaitButton = false;
    int timer = 0;

    // With a pointer, the conversation ends only when the player has done what it shows.
    Engine::AssetRef<PointerData> pointerData;
    Engine::AssetRef<FrameData> frameData;

    // A rule that every edit of the content must keep, and that the game never applies: hints and comics are
    // monologues, and a monologue has one speech. This drops what goes against that. The tests hold the game's
    // content to it.
    void ChekData();
};
}
