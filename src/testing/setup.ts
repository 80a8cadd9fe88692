import "@testing-library/jest-dom/vitest";
import { cleanup, configure } from "@testing-library/react";
import { afterEach } from "vitest";

// A condition a test waits for (waitFor, findBy…) is awaited up to 5 s, not
// the library's 1 s: a file's first render of a lazily loaded screen takes
// longer than that on a busy two-core machine. A condition that never holds
// still fails the test.
configure({ asyncUtilTimeout: 5_000 });

afterEach(() => {
  // Tests in the node environment (build checks) have no page to clean.
  if (typeof window === "undefined") return;
  cleanup();
  localStorage.clear();
  sessionStorage.clear();
  delete window.__QUILLMAR__;
});
