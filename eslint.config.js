import js from "@eslint/js";
import globals from "globals";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

export default tseslint.config(
  { ignores: ["build/", "native/", "node_modules/"] },
  {
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    files: ["**/*.{ts,tsx,mts}"],
    languageOptions: { ecmaVersion: 2022, globals: globals.browser },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-explicit-any": "error",
    },
  },
  // End-to-end journeys and fixture servers run in Node; a journey's
  // callbacks for `browser.execute` run in the page, hence both sets.
  {
    files: ["tests/**/*.{ts,mts}"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    extends: [js.configs.recommended],
    files: ["tests/**/*.{js,mjs}"],
    languageOptions: { ecmaVersion: 2022, sourceType: "module", globals: globals.node },
  },
);
