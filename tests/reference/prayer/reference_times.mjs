// Reference prayer times from the pinned adhan package, for the calculator's test.
//
// Usage: node reference_times.mjs <cases.json> <out.json>, with TZ=UTC (adhan reads a date's
// local components, so UTC keeps them as given) and NODE_PATH set to the installed node_modules.
// Each case: {"lat", "lon", "y", "m", "d", "method" (our method name), "asr" ("shafii" |
// "hanafi"), "highLat" ("middleOfTheNight" | "seventhOfTheNight"), "adj" {fajr, sunrise, dhuhr,
// asr, maghrib, isha}}. Each result: the six instants in milliseconds since the epoch, or null
// where adhan gives none.
//
// The method parameters are set here explicitly from our own table of the methods, so the check
// measures the astronomy and the method table of the calculator against an independent copy.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const adhan = require('adhan');

const methods = {
  egyptian: { fajr: 19.5, isha: 17.5, interval: 0, adj: { dhuhr: 1 } },
  ummAlQura: { fajr: 18.5, isha: 0, interval: 90, adj: {} },
  muslimWorldLeague: { fajr: 18, isha: 17, interval: 0, adj: { dhuhr: 1 } },
  karachi: { fajr: 18, isha: 18, interval: 0, adj: { dhuhr: 1 } },
  northAmerica: { fajr: 15, isha: 15, interval: 0, adj: { dhuhr: 1 } },
  dubai: { fajr: 18.2, isha: 18.2, interval: 0, adj: { sunrise: -3, dhuhr: 3, asr: 3, maghrib: 3 } },
  kuwait: { fajr: 18, isha: 17.5, interval: 0, adj: {} },
  qatar: { fajr: 18, isha: 0, interval: 90, adj: {} },
  singapore: { fajr: 20, isha: 18, interval: 0, adj: { dhuhr: 1 } },
  turkey: { fajr: 18, isha: 17, interval: 0, adj: { sunrise: -7, dhuhr: 5, asr: 4, maghrib: 7 } },
  moonsighting: { fajr: 18, isha: 18, interval: 0, adj: { dhuhr: 5, maghrib: 3 }, adhanName: 'MoonsightingCommittee' },
};
const kinds = ['fajr', 'sunrise', 'dhuhr', 'asr', 'maghrib', 'isha'];

function parametersFor(c) {
  const method = methods[c.method];
  if (!method) throw new Error(`unknown method ${c.method}`);
  // Only the Moonsighting Committee's name changes adhan's behaviour (its seasonal rules).
  const params = new adhan.CalculationParameters(method.adhanName ?? 'Other', method.fajr, method.isha, method.interval);
  params.methodAdjustments = Object.fromEntries(kinds.map((k) => [k, method.adj[k] ?? 0]));
  params.adjustments = Object.fromEntries(kinds.map((k) => [k, c.adj?.[k] ?? 0]));
  params.madhab = c.asr === 'hanafi' ? adhan.Madhab.Hanafi : adhan.Madhab.Shafi;
  params.highLatitudeRule =
    c.highLat === 'seventhOfTheNight' ? adhan.HighLatitudeRule.SeventhOfTheNight : adhan.HighLatitudeRule.MiddleOfTheNight;
  // Inside the polar circles: the nearest latitude at which the sun rises and sets.
  params.polarCircleResolution = adhan.PolarCircleResolution.AqrabBalad;
  params.rounding = adhan.Rounding.Nearest;
  return params;
}

if (new Date(2024, 0, 1).getTimezoneOffset() !== 0) throw new Error('run with TZ=UTC');
const [casesPath, outPath] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesPath, 'utf8'));
const results = cases.map((c) => {
  const times = new adhan.PrayerTimes(new adhan.Coordinates(c.lat, c.lon), new Date(c.y, c.m - 1, c.d), parametersFor(c));
  // adhan rounds on whole seconds and leaves the input's milliseconds in place: drop them, so
  // that a time is the whole minute adhan means.
  return kinds.map((k) => {
    const ms = times[k].getTime();
    return Number.isFinite(ms) ? Math.floor(ms / 1000) * 1000 : null;
  });
});
writeFileSync(outPath, JSON.stringify(results));
