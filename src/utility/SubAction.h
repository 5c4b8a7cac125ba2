#pragma once

namespace Utility
{
// Lets one method list all of an object's subscriptions and be called twice: once to make them, once to undo them.
enum class SubAction
{
    Subscribe = 0,
    UnSubscribe = 1
};
}
