// The open-source packages the page build ships, as the licences dialog lists
// them. A test checks every version against the installed package.
import {
  Code2,
  FileCode,
  Route,
  Shapes,
  ShieldCheck,
  Type,
  Atom,
  Network,
  ListChecks,
} from "lucide-react";
import type { LucideIcon } from "lucide-react";

export interface LicenceEntry {
  /** The package's name on the registry. */
  name: string;
  version: string;
  licence: string;
  holder: string;
  description: string;
  icon: LucideIcon;
}

export const OPEN_SOURCE_LICENCES: readonly LicenceEntry[] = [
  {
    name: "react",
    version: "18.3.1",
    licence: "MIT",
    holder: "Facebook, Inc. and its affiliates",
    description: "A JavaScript library for building user interfaces.",
    icon: Atom,
  },
  {
    name: "react-dom",
    version: "18.3.1",
    licence: "MIT",
    holder: "Facebook, Inc. and its affiliates",
    description: "React's renderer for the browser document.",
    icon: Code2,
  },
  {
    name: "react-router-dom",
    version: "6.30.6",
    licence: "MIT",
    holder: "React Training LLC",
    description: "Declarative routing for React web applications.",
    icon: Route,
  },
  {
    name: "axios",
    version: "1.22.0",
    licence: "MIT",
    holder: "Matt Zabriskie & Collaborators",
    description: "Promise-based HTTP client.",
    icon: Network,
  },
  {
    name: "lucide-react",
    version: "1.93.0",
    licence: "ISC",
    holder: "Lucide Icons and Contributors",
    description: "Consistent open-source icons as React components.",
    icon: Shapes,
  },
  {
    name: "react-hook-form",
    version: "7.93.0",
    licence: "MIT",
    holder: "Beier (Bill) Luo",
    description: "Performant forms with easy validation.",
    icon: ListChecks,
  },
  {
    name: "@hookform/resolvers",
    version: "7.0.20",
    licence: "MIT",
    holder: "Beier (Bill) Luo",
    description: "Validation resolvers for React Hook Form.",
    icon: FileCode,
  },
  {
    name: "zod",
    version: "4.6.7",
    licence: "MIT",
    holder: "Colin McDonnell",
    description: "TypeScript-first schema validation with static type inference.",
    icon: ShieldCheck,
  },
  {
    name: "@fontsource/inter",
    version: "5.3.1",
    licence: "OFL-1.1",
    holder: "The Inter Project Authors",
    description: "The Inter typeface, self-hosted.",
    icon: Type,
  },
  {
    name: "@fontsource-variable/noto-sans-devanagari",
    version: "5.3.0",
    licence: "OFL-1.1",
    holder: "The Noto Project Authors",
    description: "The Noto Sans Devanagari typeface, self-hosted, for Hindi.",
    icon: Type,
  },
  {
    name: "@fontsource-variable/noto-sans-telugu",
    version: "5.3.0",
    licence: "OFL-1.1",
    holder: "The Noto Project Authors",
    description: "The Noto Sans Telugu typeface, self-hosted, for Telugu.",
    icon: Type,
  },
];
