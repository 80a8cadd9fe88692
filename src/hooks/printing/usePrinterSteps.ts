// The configuration of one printer at a time: paper size, then kitchen
// categories, then print method. Adding a printer enters at paper size,
// editing its categories at categories, its method at method. The owner
// saves the record `confirmMethod` hands back; `reset` ends the configuration
// and returns every choice to its start value.
import { useCallback, useState } from "react";
import type { PaperSize, PrintMethod, SavedPrinter } from "../../types/printer";
import { DEFAULT_PAPER_SIZE, DEFAULT_PRINT_METHOD } from "../../utils/printerSetupRules";

export type PrinterStep = "paper" | "categories" | "method";

export interface PrinterSteps {
  printer: SavedPrinter | null;
  step: PrinterStep | null;
  paperSize: PaperSize;
  setPaperSize: (size: PaperSize) => void;
  chosen: string[];
  toggleCategory: (category: string) => void;
  method: PrintMethod;
  setMethod: (method: PrintMethod) => void;
  begin: (printer: SavedPrinter, step: PrinterStep) => void;
  confirmPaper: () => void;
  /**
   * `skip`: the printer takes every category (`categories` absent); else the
   * chosen names, where nothing chosen is stored as the hook's `emptyCategories` says.
   */
  confirmCategories: (skip: boolean) => void;
  /** The configured record with its method, or null outside the method step. */
  confirmMethod: () => SavedPrinter | null;
  reset: () => void;
}

export function usePrinterSteps(emptyCategories: "absent" | "empty" = "absent"): PrinterSteps {
  const [printer, setPrinter] = useState<SavedPrinter | null>(null);
  const [step, setStep] = useState<PrinterStep | null>(null);
  const [paperSize, setPaperSize] = useState<PaperSize>(DEFAULT_PAPER_SIZE);
  const [chosen, setChosen] = useState<string[]>([]);
  const [method, setMethod] = useState<PrintMethod>(DEFAULT_PRINT_METHOD);

  const reset = useCallback(() => {
    setPrinter(null);
    setStep(null);
    setPaperSize(DEFAULT_PAPER_SIZE);
    setChosen([]);
    setMethod(DEFAULT_PRINT_METHOD);
  }, []);

  const begin = useCallback((next: SavedPrinter, at: PrinterStep) => {
    setPrinter(next);
    setStep(at);
    setPaperSize(DEFAULT_PAPER_SIZE);
    setChosen(at === "categories" ? [...(next.categories ?? [])] : []);
    setMethod(at === "method" ? (next.printMethod ?? DEFAULT_PRINT_METHOD) : DEFAULT_PRINT_METHOD);
  }, []);

  const confirmPaper = () => {
    if (!printer) return;
    setPrinter({ ...printer, paperSize, isConnected: true, status: "Connected" });
    setPaperSize(DEFAULT_PAPER_SIZE);
    setChosen([]);
    setStep("categories");
  };

  const confirmCategories = (skip: boolean) => {
    if (!printer) return;
    const { categories: _old, ...rest } = printer;
    void _old;
    const keep = !skip && (chosen.length > 0 || emptyCategories === "empty");
    setPrinter(keep ? { ...rest, categories: [...chosen] } : rest);
    setMethod(DEFAULT_PRINT_METHOD);
    setStep("method");
  };

  const confirmMethod = () =>
    printer && step === "method" ? { ...printer, printMethod: method } : null;

  const toggleCategory = (category: string) =>
    setChosen((list) =>
      list.includes(category) ? list.filter((c) => c !== category) : [...list, category],
    );

  return {
    printer,
    step,
    paperSize,
    setPaperSize,
    chosen,
    toggleCategory,
    method,
    setMethod,
    begin,
    confirmPaper,
    confirmCategories,
    confirmMethod,
    reset,
  };
}
