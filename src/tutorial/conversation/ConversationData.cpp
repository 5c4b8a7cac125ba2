/*
 * Maps the story's data to the fields read from content, and holds the rule that trims a
 * conversation to what its format allows. Field names are the keys used in content, so renaming a
 * member also changes what the content must say.
 */
#include "tutorial/conversation/ConversationData.h"

#include "engine/assets/ContentFields.h"
#include "tutorial/conversation/TutorialFrame.h"
#include "tutorial/conversation/TutorialPointer.h"
#include "ui/animation/AnimData.h"

namespace Game
{
DESCRIBE(PersonData)
{
    BASE(WindowedDataAsset);
    FIELDS(nameKey, rankKey, titleKey, fullHeightAvatarSprite, messageAvatarSprite, relationLevel);
    FIELDS(nameLocal, rankLocal, titleLocal);
}

DESCRIBE(SpeakerData)
{
    BASE(WindowedDataAsset);
    FIELDS(person, personPosition, messagePosition);
}

DESCRIBE(ReplicaData)
{
    FIELDS(replicaLocal, isComicsReplic, sprite, spriteLocal);
    // A line that is only its text is written as the text's key.
    fields.BeforeReading([](Utility::Node& node, Utility::Reader&) {
        // Runs before the fields are read, so they find an object in either case: the text "k"
        // becomes {replicaLocal: "k"}, still marked with its place in the source.
        if (node.IsText())
        {
            const Utility::Node key = std::exchange(node, Utility::Node::MakeObject(node.Where));
            node.Set("replicaLocal", key);
        }
    });
}

DESCRIBE(SpeechData)
{
    FIELDS(speaker, replicList, timer, sprite, fadeData);
}

DESCRIBE(ConversationData)
{
    BASE(WindowedDataAsset);
    FIELDS(Name, isHaveDependensStep);
    FIELDS(isCommonBlackBackGround, isStartRight, isNeedPause, mainBackAlpha, topBackAlpha, bottomBackAlpha);
    FIELDS(conversationType, conversationFormat, speechList, nextConversation, isFullAvatar, isWaitButton, timer);
    FIELDS(pointerData, frameData);
}

void ConversationData::ChekData()
{
    // This test must come before the trimming: a Comics dialog with three speeches first becomes a
    // Monolog, and only then is cut to one speech.
    if (conversationType == ETutorialType::Dialog &&
        (conversationFormat == EConversationFormat::Free || conversationFormat == EConversationFormat::Comics))
        conversationType = ETutorialType::Monolog;
    if (conversationType == ETutorialType::Monolog && speechList.size() > 1)
        speechList.resize(1);
}
}
