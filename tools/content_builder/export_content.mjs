// Reads the pinned npm data packages and writes the one intermediate document the content
// builder consumes. It copies what the packages hold and adds nothing of its own: every
// decision about the database (texts, markers, rows, credits) is the builder's.
//
//   node export_content.mjs <folder with package-lock.json and node_modules> <output.json>
//
// The output depends only on the installed package files, so the same lock file gives the same
// document byte for byte.

import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync, renameSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, relative, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const FORMAT = 'norvex-content-input-1';

function fail(message) {
  process.stderr.write(`export_content: ${message}\n`);
  process.exit(1);
}

if (process.argv.length !== 4) fail('usage: node export_content.mjs <package folder> <output.json>');
const packageRoot = resolve(process.argv[2]);
const outputPath = resolve(process.argv[3]);

const lock = JSON.parse(readFileSync(join(packageRoot, 'package-lock.json'), 'utf8'));

function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

// One installed package: what the lock file pinned and which of its files were read.
function packageRecord(name) {
  const dir = join(packageRoot, 'node_modules', name);
  const locked = lock.packages?.[`node_modules/${name}`];
  if (!locked) fail(`${name} is not in package-lock.json`);
  const manifest = JSON.parse(readFileSync(join(dir, 'package.json'), 'utf8'));
  if (manifest.version !== locked.version) {
    fail(`${name}: installed ${manifest.version} but the lock file pins ${locked.version}`);
  }
  const licenseFile = readdirSync(dir).find((f) => /^licen[cs]e(\.(txt|md))?$/i.test(f));
  const licenseFileTitle = licenseFile
    ? readFileSync(join(dir, licenseFile), 'utf8').split('\n').map((l) => l.trim()).find((l) => l.length > 0)
    : null;
  const files = [];
  return {
    dir,
    files,
    read(path) {
      const bytes = readFileSync(join(dir, path));
      files.push({ path, sha256: sha256(bytes) });
      return bytes;
    },
    record() {
      return {
        name,
        version: locked.version,
        // npm may be set to leave "resolved" out of the lock file; a registry package then comes
        // from the registry's standard tarball address.
        resolved: locked.resolved ?? `https://registry.npmjs.org/${name}/-/${name.split('/').pop()}-${locked.version}.tgz`,
        integrity: locked.integrity,
        license: manifest.license ?? null,
        licenseFile: licenseFile ?? null,
        licenseFileTitle: licenseFileTitle ?? null,
        homepage: manifest.homepage ?? null,
        author: typeof manifest.author === 'string' ? manifest.author : manifest.author?.name ?? null,
        files: [...files].sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0)),
      };
    },
  };
}

// ---- quran-json: verse text, surah names, translations ----
const quranJson = packageRecord('quran-json');
const quran = JSON.parse(quranJson.read('dist/quran.json').toString('utf8'));
if (!Array.isArray(quran)) fail('quran-json dist/quran.json is not a list of surahs');

const translationFiles = readdirSync(join(quranJson.dir, 'dist'))
  .filter((f) => /^quran_[a-z]{2,3}\.json$/.test(f))
  .sort();
const translations = [];
let surahMeaningsEn = null;
for (const file of translationFiles) {
  const code = file.slice('quran_'.length, -'.json'.length);
  const doc = JSON.parse(quranJson.read(`dist/${file}`).toString('utf8'));
  const texts = [];
  for (const surah of doc) {
    for (const verse of surah.verses) texts.push({ surah: surah.id, ayah: verse.id, text: verse.translation });
  }
  translations.push({ code, file: `dist/${file}`, surahNames: doc.map((s) => s.translation), verses: texts });
  if (code === 'en') surahMeaningsEn = doc.map((s) => s.translation);
}

// ---- quran-meta: divisions and pages of the 604-page Hafs mushaf ----
const quranMeta = packageRecord('quran-meta');
const requireFromPackages = createRequire(join(packageRoot, 'package.json'));
const metaEntry = requireFromPackages.resolve('quran-meta');
quranMeta.read(relative(quranMeta.dir, metaEntry));
const { createHafs } = await import(pathToFileURL(metaEntry).href);
const hafs = createHafs();
const hafsMeta = hafs.meta;

const surahs = quran.map((s, index) => {
  const info = hafs.getSurahInfo(s.id);  // [startAyahId, ayahCount, revelationOrder, rukuCount, name, isMeccan]
  return {
    id: s.id,
    nameAr: s.name,
    transliteration: s.transliteration,
    meaningEn: surahMeaningsEn ? surahMeaningsEn[index] : null,
    type: s.type,
    totalVerses: s.total_verses,
    meta: { firstAyahId: info[0], ayahCount: info[1], revelationOrder: info[2], meccan: info[5] },
  };
});

const verses = [];
let id = 0;
for (const surah of quran) {
  for (const verse of surah.verses) {
    id += 1;
    const m = id <= hafsMeta.numAyahs ? hafs.getAyahMeta(id) : null;
    verses.push({
      id,
      surah: surah.id,
      number: verse.id,
      text: verse.text,
      meta: m && {
        surah: m.surah,
        ayah: m.ayah,
        juz: m.juz,
        hizbQuarter: m.rubAlHizbId,
        manzil: hafs.findManzilByAyahId(id),
        page: m.page,
        sajda: m.isSajdahAyah,
      },
    });
  }
}

const document = {
  format: FORMAT,
  packages: [quranJson.record(), quranMeta.record()],
  hafsMeta: {
    numAyahs: hafsMeta.numAyahs,
    numSurahs: hafsMeta.numSurahs,
    numPages: hafsMeta.numPages,
    numJuzs: hafsMeta.numJuzs,
    numRubAlHizbs: hafsMeta.numRubAlHizbs,
    numManzils: hafsMeta.numManzils,
    numSajdas: hafsMeta.numSajdas,
  },
  surahs,
  verses,
  translations,
};

// Written beside the target and renamed, so an interrupted run never leaves half a document
// that a later build would take as current.
const temporary = `${outputPath}.part`;
writeFileSync(temporary, JSON.stringify(document) + '\n');
renameSync(temporary, outputPath);
process.stdout.write(
  `export_content: ${surahs.length} surahs, ${verses.length} verses, ${translations.length} translations -> ${outputPath}\n`,
);
