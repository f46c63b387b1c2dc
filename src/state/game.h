#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "state/checked.h"
#include "state/constants.h"
#include "platform/platform.h"

namespace vennick {

enum class Edition { Hotseat, Solo };

// The whole state of one game: every state word, table and picture handle under its own name.
// The game's routines take the game and work on it; a test builds a fresh one in one line.
struct Game {
  Game(Platform& platform, Edition edition);

  bool hotseat() const { return edition == Edition::Hotseat; }

  Platform& platform;
  const Edition edition;

  // Tables.
  IntTable2 unitTable;  // [unit number, column]: hotseat 500 x 550, solo 300 x 250
  IntTable3 board;      // [column, row, slot]: 18 x 11 x 21
  IntTable3 hexUsed;    // [column, row, slot]: slot 1 is the hex's rally flag
  CheckedArray<int, MAX_STACK + 1> chitSelectedA;  // slots 1..8 of hex A
  CheckedArray<int, MAX_STACK + 1> chitSelectedB;  // slots 1..8 of hex B
  CheckedArray<int, 200> chitImage;                // counter picture per unit number

  // Turn and phase.
  int phase = 0;
  int turnNumber = 0;
  int panelMessage = 0;

  // Hex A (acting) and hex B (target), and their pixel positions at the last draw.
  int hexACol = 4;
  int hexARow = 3;
  int hexBCol = 15;
  int hexBRow = 2;
  int hexAScreenX = 0;
  int hexAScreenY = 0;
  int hexBScreenX = 0;
  int hexBScreenY = 0;

  // Button lamps.
  int moveButtonLamp = 0;
  int shootButtonLamp = 0;
  int fightButtonLamp = 0;
  int rallyButtonLamp = 0;
  int nextButtonLamp = 0;
  int endButtonLamp = 0;

  int playerInteracted = 0;
  int holdingChit = 0;
  int heldChitSlot = 0;
  int heldChit = 0;
  int sideSwapped = 0;
  int scenarioPending = 1;
  int pauseAfterAction = 1;
  int unitInfoShown = 0;
  int commandAccepted = 0;
  int anyChitSelected = 0;

  // Results and fire power.
  int shotCount = 0;
  int missCount = 0;
  int targetCount = 0;
  int destroyedCount = 0;
  int rallyCount = 0;
  int firePower = 0;
  int longRangeMode = 0;
  int shotHit = 0;

  // Scratch words of the screen.
  int pickedCol = 0;
  int boardDrawX = 0;
  int boardDrawY = 0;
  int usedDrawX = 0;
  int usedDrawY = 0;
  int lowIdChitCount = 0;
  int highIdChitCount = 0;
  int supportWeaponBonus = 0;

  // The computer opponent's words.
  int probeCol = 0;
  int probeRow = 0;
  int probeTries = 0;
  int searchColLo = 0;
  int searchColHi = 0;
  int searchRowLo = 0;
  int searchRowHi = 0;
  int repeatColLo = 0;
  int repeatColHi = 0;
  int repeatRowLo = 0;
  int repeatRowHi = 0;
  int aiRoll = 0;
  int hexHasTarget = 0;
  int promptBlink = 0;

  // Picture handles (0 = none).
  int imgLmg = 0, imgMmg = 0, imgHmg = 0, imgGlmg = 0, imgGmmg = 0, imgGhmg = 0;
  int imgBakboard = 0, imgHexes = 0, imgDash = 0, imgSelect = 0, imgSelect2 = 0, imgUsed = 0;
  int imgMov = 0, imgShoot = 0, imgFight = 0, imgMov2 = 0, imgShoot2 = 0, imgFight2 = 0;
  int imgBox = 0, imgRally = 0, imgRally2 = 0, imgEnd = 0, imgEnd2 = 0, imgNext = 0,
      imgNext2 = 0;
  int imgLostool = 0, imgRline = 0, imgYline = 0, imgWline = 0, imgPress = 0, imgPress2 = 0;
  int imgCorn = 0, imgStak = 0, imgShaken = 0, imgBar = 0, imgBbar = 0, imgDom = 0;

  // The solo edition's computer turn, run by END; the hotseat edition has none.
  std::function<void(Game&)> runComputerTurn;
};

// The named state words of a game, for the state dump and for tests.
const std::vector<std::pair<const char*, int Game::*>>& StateWords();

// The 37 interface pictures in load order: file and handle word.
struct InterfacePicture {
  const char* path;
  int Game::*handle;
};
const std::vector<InterfacePicture>& InterfacePictures();

// The counter picture file of a unit number: ".\files\sq<n>.png".
std::string ChitPicturePath(int unitNumber);

}  // namespace vennick
