#pragma once

#include <string>

// The backend that the game starts for itself: a child process on a loopback port, with its files in the data folder.
// It ends when the game does, in whatever way.
namespace Game::LocalServer
{
// Starts it unless it is running or has yet to say whether it listens, and does not wait for it.
void Start();
// Starts it too, and waits until it listens. Throws if it gives up instead, or says nothing for a minute.
std::string Address();
// Asks it to end, and waits.
void Stop();
// Ends it as a crash would: for tests, and for a server that gave up or kept silent.
void Kill();
}
