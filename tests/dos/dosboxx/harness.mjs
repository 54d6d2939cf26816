// Runs one DOSBox-X session headless under node: the files of a host folder
// become drive C:, a dosbox.conf sets the machine up, and its autoexec runs
// on C: (the harness mounts C: and makes it current first). When the
// autoexec is through, or the bound is reached, the files of C: are written
// back into the folder, deletions included, so that the caller reads what
// the DOS programs left as if the folder itself had been C:.
//
//   node harness.mjs <emulators package folder> <C: folder> <dosbox.conf> <seconds>
//
// Exit code 0 when the autoexec ran to its end within the bound, 1 when the
// bound was reached, 2 for a fault of the harness or the emulator. What the
// DOS console printed goes to standard output.
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";

const kEndMarker = "HARNESS.END";  // written by the autoexec's last line
const kPollMs = 200;
const kOwnFolder = ".jsdos";       // the package's own files beside C:'s

const [packageFolder, driveFolder, confFile, secondsText] = process.argv.slice(2);
if (!packageFolder || !driveFolder || !confFile || !(Number(secondsText) > 0)) {
  console.error("usage: node harness.mjs <emulators package folder> <C: folder> <dosbox.conf> <seconds>");
  process.exit(2);
}

// Every file under the folder, as C: paths with "/" and a copy of its bytes
// in an array of its own (the package sends each array's whole buffer, and
// a small Buffer shares the pool of node's allocator with other data), and
// the folders that hold no file at any depth, which the package cannot be
// handed and the autoexec makes.
function driveContents(root, under = "", contents = { files: [], emptyFolders: [] }) {
  const filesBefore = contents.files.length;
  const foldersBefore = contents.emptyFolders.length;
  for (const entry of fs.readdirSync(path.join(root, under), { withFileTypes: true })) {
    const name = under ? `${under}/${entry.name}` : entry.name;
    if (entry.isDirectory()) driveContents(root, name, contents);
    else contents.files.push({ path: name, contents: new Uint8Array(fs.readFileSync(path.join(root, name))) });
  }
  if (under && contents.files.length === filesBefore) contents.emptyFolders.splice(foldersBefore, 0, under);
  return contents;
}

// The autoexec with the lines of the harness around it: C: mounted and
// current with its empty folders made first, the marker of its end last.
function withHarnessLines(conf, emptyFolders) {
  const start = ["@echo off", "mount c .", "c:", ...emptyFolders.map((f) => `mkdir ${f.replaceAll("/", "\\")}`)];
  const at = conf.search(/^\[autoexec\][^\n]*\n/m);
  if (at < 0) throw new Error("the dosbox.conf has no [autoexec] section");
  const body = conf.slice(at).replace(/^[^\n]*\n/, "");
  return `${conf.slice(0, at)}[autoexec]\n${start.join("\n")}\n${body.replace(/\s*$/, "\n")}` +
         `echo end> C:\\${kEndMarker}\nexit\n`;
}

// The files and folders of the emulator's C:, as paths with "/".
function listTree(node, under, files, folders) {
  for (const child of node.nodes ?? []) {
    const name = under ? `${under}/${child.name}` : child.name;
    if (!under && child.name === kOwnFolder) continue;
    if (child.nodes === null) files.push(name);
    else {
      folders.push(name);
      listTree(child, name, files, folders);
    }
  }
}

// Makes the host folder hold exactly what the emulator's C: holds.
async function writeBack(ci) {
  const files = [], folders = [];
  listTree(await ci.fsTree(), "", files, folders);
  const driveFiles = files.filter((name) => name !== kEndMarker);
  const kept = new Set([...driveFiles, ...folders]);
  for (const folder of folders) fs.mkdirSync(path.join(driveFolder, folder), { recursive: true });
  for (const file of driveFiles) fs.writeFileSync(path.join(driveFolder, file), await ci.fsReadFile(file));
  const removeGone = (under) => {
    for (const entry of fs.readdirSync(path.join(driveFolder, under), { withFileTypes: true })) {
      const name = under ? `${under}/${entry.name}` : entry.name;
      if (!kept.has(name)) fs.rmSync(path.join(driveFolder, name), { recursive: true, force: true });
      else if (entry.isDirectory()) removeGone(name);
    }
  };
  removeGone("");
}

async function ended(ci) {
  const tree = await ci.fsTree();
  return (tree.nodes ?? []).some((node) => node.name === kEndMarker);
}

async function main() {
  const require = createRequire(path.join(path.resolve(packageFolder), "package.json"));
  require("emulators");
  const emulators = globalThis.emulators;
  emulators.pathPrefix = path.dirname(require.resolve("emulators")) + "/";

  const { files, emptyFolders } = driveContents(driveFolder);
  const conf = withHarnessLines(fs.readFileSync(confFile, "utf8"), emptyFolders);
  const ci = await emulators.dosboxXNode([{ dosboxConf: conf, jsdosConf: { version: "8" } }, ...files]);
  ci.events().onStdout((message) => process.stdout.write(message));

  const deadline = Date.now() + Number(secondsText) * 1000;
  let finished = false;
  while (!finished && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, kPollMs));
    finished = await ended(ci);
  }
  await writeBack(ci);
  if (!finished) console.log(`\nThe autoexec did not end within ${secondsText} s.`);
  process.exit(finished ? 0 : 1);
}

// The emulator's own faults come as exceptions outside the harness's calls.
function fault(error) {
  console.error(error);
  process.exit(2);
}
process.on("uncaughtException", fault);
process.on("unhandledRejection", fault);
main().catch(fault);
