// The page's choice list, drawn from the theme; its options are the children.
import { forwardRef, type SelectHTMLAttributes } from "react";
import { classNames } from "./classNames";

export const Select = forwardRef<HTMLSelectElement, SelectHTMLAttributes<HTMLSelectElement>>(
  function Select({ className, ...rest }, ref) {
    return <select ref={ref} className={classNames("ui-field ui-select", className)} {...rest} />;
  },
);
