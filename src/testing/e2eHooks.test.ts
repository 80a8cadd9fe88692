// @vitest-environment node
// The release page must not carry the end-to-end test hooks: built as
// `npm run build` builds it (into memory here), no chunk holds the hooks
// module or the global it installs.
import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { build, type Rollup } from "vite";
import { expect, it } from "vitest";

const ROOT = fileURLToPath(new URL("../..", import.meta.url));
const HOOKS = fileURLToPath(new URL("./e2eHooks.ts", import.meta.url));

it("the release page is built without the test hooks", { timeout: 180_000 }, async () => {
  // Without this the check below could pass by naming a file that is gone.
  expect(existsSync(HOOKS)).toBe(true);
  const flag = process.env.QUILLMAR_E2E_HOOKS;
  delete process.env.QUILLMAR_E2E_HOOKS;
  let result: Awaited<ReturnType<typeof build>>;
  try {
    result = await build({
      root: ROOT,
      configFile: `${ROOT}/vite.config.ts`,
      logLevel: "silent",
      build: { write: false, sourcemap: false },
    });
  } finally {
    if (flag !== undefined) process.env.QUILLMAR_E2E_HOOKS = flag;
  }

  const outputs = (Array.isArray(result) ? result : [result]) as Rollup.RollupOutput[];
  const files = outputs.flatMap((o) => o.output);
  const chunks = files.filter((f): f is Rollup.OutputChunk => f.type === "chunk");
  expect(chunks.length).toBeGreaterThan(0);
  expect(chunks.flatMap((c) => c.moduleIds)).not.toContain(HOOKS);
  for (const file of files) {
    const text = file.type === "chunk" ? file.code : String(file.source);
    expect(text.includes("__QUILLMAR_E2E__"), file.fileName).toBe(false);
  }
});
