// What every real game page shares: window.game, which the suites and the benchmark read, the
// colours of the band at the left that tells the page's state, and the tone a click starts.
window.game = {library: '', renderer: '', ready: false, frames: 0, keys: [], clicks: 0, sound: 'off'};
const BAND = {start: 0x1e5a3c, key: 0x5a3c1e, click: 0x3c1e5a};

// A 440 Hz tone at 0.3 of full scale, once, through the game's own sound context where it has one.
function startTone(context = new AudioContext()) {
  if (!context || game.sound !== 'off') return;
  const tone = context.createOscillator(), volume = context.createGain();
  tone.frequency.value = 440;
  volume.gain.value = 0.3;
  tone.connect(volume).connect(context.destination);
  tone.start();
  game.sound = 'playing';
}

// A key the game's input saw; the band turns from its first colour to the key's until a click.
function sawKey(key, showBand) {
  game.keys.push(key);
  if (!game.clicks) showBand(BAND.key);
}
